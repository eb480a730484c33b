// A World whose preference store is a fresh file of the test's own, for the tests of what the
// progression modules store.
#pragma once

#include <memory>

#include <gtest/gtest.h>

#include "engine/core/world.hpp"
#include "engine/prefs/pref_store.hpp"

#include "tests/support/run_program.hpp"

namespace sb::progression {

class StoredProgressTest : public ::testing::Test {
  protected:
    StoredProgressTest() {
        PrefStore::useFile(dir_.file("prefs.json"));
        world_ = std::make_unique<World>();
    }
    ~StoredProgressTest() override {
        world_.reset();
        PrefStore::useFile({});
    }
    PrefStore& store() { return world_->system<PrefStore>(); }

    test::TempDir dir_;
    std::unique_ptr<World> world_;
};

}  // namespace sb::progression
