#pragma once
// Options shared by tweens and sequences.
namespace eng {

// How a tween with several loops plays the next one: from the start again,
// backwards (there and back is two loops), or on from where the last ended.
enum class LoopType { Restart, Yoyo, Incremental };

// How a rotation tween reaches its end angles: the short way round each axis,
// the full difference of the Euler angles ((0, -360, 0) is one turn), or by
// adding the angles about the object's own axes.
enum class RotateMode { Fast, FastBeyond360, LocalAxisAdd };

const char* LoopTypeName(LoopType type);

}  // namespace eng
