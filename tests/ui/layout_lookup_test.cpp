#include "engine/ui/layout_lookup.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/ui/button.h"
#include "engine/ui/layout_reader.h"
#include "engine/ui/loading_bar.h"
#include "engine/ui/text.h"
#include "ui_test.h"

namespace {

using engine::ui::LayoutLookup;

class LayoutLookupTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        root = engine::ui::LayoutReader::createNode("dialog.json");
        scene->addChild(root);
        // Drops whatever loading the layout has logged, since the tests compare whole line counts.
        logs().clear();
    }
    engine::Node* panel() const { return root->getChildByName("panel"); }

    SampleLayouts layouts;
    engine::Node* root = nullptr;
};

TEST_F(LayoutLookupTest, AFoundNodeIsReturnedByEachSearchAndNothingIsTold) {
    for (LayoutLookup::Missing missing : {LayoutLookup::StandIn, LayoutLookup::Refuse}) {
        const LayoutLookup lookup("Pause", "dialog.json", missing);
        EXPECT_NE(lookup.seek<engine::ui::LoadingBar>(root, "bar"), nullptr);
        EXPECT_NE(lookup.widget<engine::ui::Button>(root, "ok"), nullptr);
        // child() looks at direct children only: it finds "panel" here, but not the deeper "ok",
        // which is a case in the next test.
        EXPECT_EQ(lookup.child<engine::Node>(root, "panel"), panel());
    }
    EXPECT_TRUE(logs().lines().empty());
}

TEST_F(LayoutLookupTest, AMissingOrWrongKindOfNodeIsToldOnceInOneFormatThenStoodInForOrRefused) {
    const struct {
        const char* what;
        // Each lambda turns its typed result into a plain node pointer, so one table can cover
        // different searches and node types.
        std::function<engine::Node*(const LayoutLookup&, engine::Node*)> find;
        const char* name;
    } cases[] = {
        {"missing, node search",
         [](const LayoutLookup& l, engine::Node* r) { return l.seek<engine::ui::Text>(r, "gone"); }, "gone"},
        {"another kind, node search",
         [](const LayoutLookup& l, engine::Node* r) { return l.seek<engine::ui::Button>(r, "title"); }, "title"},
        {"missing, widget search",
         [](const LayoutLookup& l, engine::Node* r) { return l.widget<engine::ui::Button>(r, "cancel"); }, "cancel"},
        {"not a direct child", [](const LayoutLookup& l, engine::Node* r) { return l.child<engine::Node>(r, "ok"); },
         "ok"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const size_t before = root->getChildrenCount();
        logs().clear();
        EXPECT_EQ(c.find(LayoutLookup("Pause", "dialog.json", LayoutLookup::Refuse), root), nullptr);
        EXPECT_EQ(root->getChildrenCount(), before) << "a refusal adds nothing";
        EXPECT_EQ(logs().count(std::string("Pause: dialog.json has no usable node \"") + c.name + "\"; it is left out"),
                  1u);

        logs().clear();
        // Another owner name is passed than above, which shows that the message starts with the
        // name given to the lookup.
        engine::Node* standIn = c.find(LayoutLookup("Gateway", "dialog.json", LayoutLookup::StandIn), root);
        ASSERT_NE(standIn, nullptr);
        EXPECT_EQ(standIn->getParent(), root) << "added where it was looked for";
        EXPECT_EQ(standIn->getName(), c.name);
        EXPECT_EQ(logs().count(std::string("Gateway: dialog.json has no usable node \"") + c.name +
                               "\"; it shows nothing there"),
                  1u);
        EXPECT_EQ(logs().lines().size(), 1u);
        standIn->removeFromParent();
    }
}

TEST_F(LayoutLookupTest, WithoutARootBothRefuseAndAFileToldUnreadableIsNotToldAgain) {
    for (LayoutLookup::Missing missing : {LayoutLookup::StandIn, LayoutLookup::Refuse}) {
        EXPECT_EQ(LayoutLookup("Pause", "dialog.json", missing).seek<engine::Node>(nullptr, "panel"), nullptr);
    }
    // Two messages, one for each mode.
    EXPECT_EQ(logs().count("has no usable node \"panel\""), 2u);

    engine::ui::LayoutReader::createNode("no-such-layout.json");
    logs().clear();
    EXPECT_NE(LayoutLookup("Pause", "no-such-layout.json", LayoutLookup::StandIn).seek<engine::Node>(root, "gone"),
              nullptr);
    EXPECT_TRUE(logs().lines().empty());
}

}  // namespace
