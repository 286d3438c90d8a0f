#pragma once

#include <string>
#include <vector>

#include "data/game.h"
#include "engine/ui/helper.h"
#include "engine/ui/list_view.h"
#include "engine/ui/text.h"
#include "popup/save.h"
#include "popup/success.h"
#include "popup_test.h"
#include "sample_pop.h"

// The save dialogs on a play scene's stack; when done they hand back to a new
// stage-cleared dialog.
class SaveTest : public PopupTest {
protected:

    static data::Game* game() { return data::Game::getInstance(); }

    // The current game, which a save stores.
    static void playing(int stage, int score) {
        game()->getUserGame();
        game()->setStage(stage);
        game()->setScore(score);
    }
    // Stored saves with ids of their own: {id, stage, score}.
    void storeSaves(const std::vector<std::vector<int>>& saves) {
        game();
        for (const auto& s : saves) {
            ASSERT_TRUE(raw().exec("INSERT INTO game_save (`id`, `uid`, `stage`, `score`, `date`) VALUES (" +
                                   std::to_string(s[0]) + ", 1, " + std::to_string(s[1]) + ", " +
                                   std::to_string(s[2]) + ", '2026-12-31 10:00:00')"));
        }
    }
    // n saves with ids 1..n, stage i and score 100 i.
    void storeSaves(int n) {
        std::vector<std::vector<int>> saves;
        for (int i = 1; i <= n; ++i) saves.push_back({i, i, 100 * i});
        storeSaves(saves);
    }
    // The stored saves as {id, stage, score}, by id.
    std::vector<std::vector<std::string>> stored() {
        return raw().rows("SELECT `id`, `stage`, `score` FROM game_save ORDER BY `id`");
    }

    // The dialog on top of the stack, or null.
    template <class T = popup::PopBase>
    T* top() const {
        if (stack->getChildren().empty()) return nullptr;
        return dynamic_cast<T*>(stack->getChildren().back());
    }

    // After a yes whose save was not stored: a new list, alone on the stack, that says so.
    void expectANotSavedList() {
        EXPECT_EQ(stageClearedOpened(), 0);
        ASSERT_NE(top<popup::Save>(), nullptr);
        EXPECT_EQ(stack->popNum(), 1);
        EXPECT_TRUE(engine::ui::Helper::seekWidgetByName(top(), "notSavedText")->isVisible());
    }

    static engine::ui::ListView* listOf(engine::Node* dialog) {
        for (engine::Node* node : allBelow(dialog)) {
            if (auto* list = dynamic_cast<engine::ui::ListView*>(node)) return list;
        }
        return nullptr;
    }
    static std::vector<engine::Node*> allBelow(engine::Node* node) {
        std::vector<engine::Node*> out;
        for (engine::Node* child : node->getChildren()) {
            out.push_back(child);
            for (engine::Node* below : allBelow(child)) out.push_back(below);
        }
        return out;
    }
    static std::string textOf(engine::Node* row, const std::string& name) {
        auto* text = dynamic_cast<engine::ui::Text*>(engine::ui::Helper::seekWidgetByName(row, name));
        return text ? text->getString() : "<none>";
    }
    // The "id" texts of the list's rows, top first.
    static std::vector<std::string> rowIds(engine::ui::ListView* list) {
        std::vector<std::string> ids;
        for (engine::ui::Widget* row : list->getItems()) {
            auto* id = dynamic_cast<engine::ui::Text*>(row->getChildByName("id"));
            ids.push_back(id ? id->getString() : "<none>");
        }
        return ids;
    }
    // The middle of a node's box on the screen.
    static engine::Point middleOf(const engine::Node* node) {
        const engine::Size size = node->getContentSize();
        return node->convertToWorldSpace({size.width / 2, size.height / 2});
    }

    // A settled save list.
    popup::PopBase* openSaveList();
    void tapRow(size_t index) { tap(middleOf(listOf(top())->getItem(index))); }
    void tapWidget(const std::string& name) {
        tap(middleOf(engine::ui::Helper::seekWidgetByName(top(), name)));
    }

    // How many stage-cleared dialogs the stack holds.
    int stageClearedOpened() const {
        int n = 0;
        for (engine::Node* child : stack->getChildren()) n += dynamic_cast<popup::Success*>(child) != nullptr;
        return n;
    }
};
