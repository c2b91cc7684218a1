#pragma once
// The frame loop's side of HTTP: one poll per frame advances every live
// request, publishes finished ones and applies time-outs.
#include <string>
#include <vector>

namespace eng::Http {

// Advances every live request; unscaledTime is the frame's unscaled game time,
// against which time-outs are measured.
void Poll(double unscaledTime);

// Blocks until a transfer has socket activity or the time passes. Changes no
// request: only the next Poll does. For loops that must wait for an answer.
void Wait(int milliseconds);

// file:// URLs are read only below these folders (after normalisation and
// symlink resolution); none are allowed until set.
void SetAllowedFileRoots(std::vector<std::string> roots);
std::vector<std::string> AllowedFileRoots();

// Requests sent and not yet published as done.
int LiveCount();

}  // namespace eng::Http
