#pragma once

#include <string>
#include <vector>

#include "engine/platform/file_utils.h"
#include "engine/scene/scene.h"
#include "support/engine_harness.h"

// While alive, asset names resolve in tests/data/layout, where the ui tests'
// sample layouts and pictures are.
class SampleLayouts {
public:
    SampleLayouts() : saved_(engine::FileUtils::getInstance()->getSearchPaths()) {
        engine::FileUtils::getInstance()->setSearchPaths({std::string(ZORVI_TEST_DATA) + "/layout"});
    }
    ~SampleLayouts() { engine::FileUtils::getInstance()->setSearchPaths(saved_); }
    SampleLayouts(const SampleLayouts&) = delete;
    SampleLayouts& operator=(const SampleLayouts&) = delete;

private:
    std::vector<std::string> saved_;
};

// The ui tests run their nodes in a fresh scene.
class UiTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        scene = engine::Scene::create();
        runScene(scene);
    }

    SampleLayouts samples;
    engine::Scene* scene = nullptr;
};
