#pragma once
// Faults that game code meets as exceptions instead of undefined behaviour.
#include <stdexcept>
#include <string>

namespace eng {

class Exception : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

#define ENG_EXCEPTION(Name, Base, Default)                                   \
    class Name : public Base {                                               \
    public:                                                                  \
        Name() : Base(Default) {}                                            \
        explicit Name(const std::string& what) : Base(what) {}               \
    };

ENG_EXCEPTION(NullReference, Exception, "Object reference not set to an instance of an object")
ENG_EXCEPTION(IndexOutOfRange, Exception, "Index was out of range")
ENG_EXCEPTION(KeyNotFound, Exception, "The given key was not present")
ENG_EXCEPTION(DivideByZero, Exception, "Attempted to divide by zero")
ENG_EXCEPTION(ArgumentOutOfRange, Exception, "Argument out of range")
ENG_EXCEPTION(InvalidOperation, Exception, "Operation is not valid in this state")
ENG_EXCEPTION(FormatError, Exception, "Input string was not in a correct format")
ENG_EXCEPTION(IoError, Exception, "I/O error")

#undef ENG_EXCEPTION

}  // namespace eng
