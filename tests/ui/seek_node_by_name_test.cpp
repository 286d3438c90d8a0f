#include <gtest/gtest.h>

#include <string>

#include "engine/scene/node.h"
#include "engine/ui/helper.h"
#include "support/engine_harness.h"

using engine::Node;
using engine::ui::Helper;

namespace {

Node* named(const std::string& name, Node* parent = nullptr, int z = 0) {
    Node* n = Node::create();
    n->setName(name);
    if (parent) parent->addChild(n, z);
    return n;
}

}  // namespace

class SeekNodeByName : public testing_support::EngineTest {};

TEST_F(SeekNodeByName, FindsDepthFirstNodeBeforeChildren) {
    // root > panel > inner > bar comes before root's later direct child "bar".
    Node* root = named("root");
    Node* panel = named("panel", root);
    Node* inner = named("inner", panel);
    Node* deepBar = named("bar", inner);
    named("bar", root);
    EXPECT_EQ(Helper::seekNodeByName(root, "bar"), deepBar);
    EXPECT_EQ(Helper::seekNodeByName(root, "inner"), inner);
    EXPECT_EQ(Helper::seekNodeByName(panel, "panel"), panel);
}

TEST_F(SeekNodeByName, VisitsChildrenInTheEnginesOrder) {
    Node* root = named("root");
    Node* late = named("twin", root, 5);
    Node* early = named("twin", root, -1);
    EXPECT_EQ(Helper::seekNodeByName(root, "twin"), early);
    (void)late;
}

TEST_F(SeekNodeByName, EdgeCases) {
    Node* root = named("root");
    Node* child = named("child", root);
    Node* unnamed = Node::create();
    child->addChild(unnamed);
    struct Case {
        Node* from;
        std::string name;
        Node* expected;
    };
    const Case cases[] = {
        {root, "root", root},        // the root itself, no child visited
        {root, "missing", nullptr},  // nobody bears it
        {nullptr, "root", nullptr},  // null root
        {root, "", unnamed},         // empty name: the first unnamed node
        {unnamed, "", unnamed},      // ... which is the root when it is unnamed
        {root, "Root", nullptr},     // case counts
    };
    for (const Case& c : cases) EXPECT_EQ(Helper::seekNodeByName(c.from, c.name), c.expected) << c.name;
}
