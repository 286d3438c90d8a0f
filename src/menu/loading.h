#pragma once

#include <string>

#include "engine/scene/layer.h"
#include "engine/ui/layout_lookup.h"

namespace engine {
class Scene;
namespace ui {
class LoadingBar;
}
}  // namespace engine

// The loading scene: the title drops in, the preloader runs, the percent,
// bar and running dot follow its progress, and once every picture is in,
// the closing animation plays and the main menu takes over.
class Loading : public engine::Layer {
public:
    static engine::Scene* createScene();
    static Loading* create();
    ~Loading() override;
    bool init() override;

private:
    // The layout's nodes; one the layout lacks is told and left out.
    static engine::ui::LayoutLookup lookup();
    engine::Node* part(const std::string& name) const;
    void showProgress(int loaded, int total);
    void close();
    static void openMenu();

    // The stagger of the entrance animations, in seconds.
    float step = 0.2f;
    engine::Node* root_ = nullptr;
    engine::ui::LoadingBar* bar_ = nullptr;
    engine::Node* dot_ = nullptr;
};
