#pragma once
// A fresh persistent folder for each test; every connection closed afterwards.
#include <gtest/gtest.h>

#include "engine/save/SaveFile.h"
#include "tests/engine/io/TempDir.h"

namespace eng::testing {

class SaveFixture : public ::testing::Test {
protected:
    void SetUp() override { SaveFile::SetPersistentFolder(dir.Path()); }
    void TearDown() override { SaveFile::SetPersistentFolder(""); }

    TempDir dir;
};

}  // namespace eng::testing
