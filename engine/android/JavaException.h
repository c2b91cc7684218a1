#pragma once
// What a Java call throws back: "ClassNotFoundException: <class>",
// "NoSuchMethodError: <class>.<method>", "NoSuchFieldError: <class>.<field>",
// or the failure of the implementation itself.
#include "engine/core/Exceptions.h"

namespace eng::android {

class JavaException : public Exception {
public:
    using Exception::Exception;
};

}  // namespace eng::android
