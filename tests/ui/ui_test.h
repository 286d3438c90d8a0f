#pragma once

#include <string>
#include <vector>

#include "engine/platform/file_utils.h"
#include "engine/scene/scene.h"
#include "support/engine_harness.h"

// The ui tests read their sample layouts and pictures from tests/data/layout
// and run their nodes in a fresh scene.
class UiTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        auto* files = engine::FileUtils::getInstance();
        savedPaths_ = files->getSearchPaths();
        files->setSearchPaths({std::string(ZORVI_TEST_DATA) + "/layout"});
        scene = engine::Scene::create();
        runScene(scene);
    }
    void TearDown() override {
        engine::FileUtils::getInstance()->setSearchPaths(savedPaths_);
        EngineTest::TearDown();
    }

    engine::Scene* scene = nullptr;

private:
    std::vector<std::string> savedPaths_;
};
