#pragma once
// Messages by object name: the handler named `method` runs on every Behaviour
// of the first object GameObject::Find(objectName) returns, with the text
// argument (a method that takes none is called without it). An unknown
// object, or a method no Behaviour of it has, is a warning. Called from
// another thread (the Android libraries), the message travels through the
// inbox and is delivered in step 2 of a later frame.
#include <string>

namespace eng {

void SendMessage(const std::string& objectName, const std::string& method, const std::string& arg = {});

}  // namespace eng
