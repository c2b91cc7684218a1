#pragma once
// A body on an object makes the colliders of the object and its descendants
// part of it. There are no dynamics: a Dynamic body only makes its colliders
// generate contacts; game code moves the objects.
#include "engine/core/Component.h"

namespace eng {

enum class RigidbodyType2D { Dynamic, Kinematic, Static };

class Rigidbody2D : public Component {
public:
    RigidbodyType2D bodyType = RigidbodyType2D::Dynamic;
};

}  // namespace eng
