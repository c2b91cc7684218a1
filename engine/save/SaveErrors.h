#pragma once
// Failures of the save store. A file that exists but cannot be read as a store
// (a bad header, a missing table, an I/O error, a damaged value) throws
// FileUnreadable; a key loaded as a type other than the one it was saved as
// throws SaveTypeMismatch, which is a FileUnreadable too.
#include "engine/core/Exceptions.h"

namespace eng {

class FileUnreadable : public IoError {
public:
    using IoError::IoError;
};

class SaveTypeMismatch : public FileUnreadable {
public:
    using FileUnreadable::FileUnreadable;
};

}  // namespace eng
