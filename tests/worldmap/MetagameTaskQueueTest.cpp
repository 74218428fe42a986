#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "worldmap/MetagameTask.h"
#include "worldmap/TaskPriorityQueue.h"

namespace fern {
namespace {

using Layer = MetagameTask::Layer;
using Order = MetagameTask::OrderInLayer;

TEST(MetagameTaskTest, OrderingIsTheLayersPriorityPlusTheOrderInLayer) {
    struct Case {
        Layer layer;
        Order order;
        int ordering;
    } cases[] = {
        {Layer::LevelStars, Order::Normal, 12},         {Layer::ItemUnlock, Order::Normal, 22},
        {Layer::LevelUnlockWindow, Order::Normal, 32},  {Layer::IslandUnlocked, Order::Normal, 42},
        {Layer::SpecialOfferWindow, Order::Normal, 52}, {Layer::IslandChestUnlocked, Order::Normal, 62},
        {Layer::Tutorial, Order::Normal, 72},           {Layer::RateThisAppWindow, Order::Normal, 82},
        {Layer::GiveUsFeedbackWindow, Order::Normal, 92}, {Layer::StartPackWindow, Order::Normal, 102},
        {Layer::LevelStars, Order::Before, 11},         {Layer::Tutorial, Order::After, 73},
        {static_cast<Layer>(12), Order::Normal, 9992},  {Layer::Tutorial, static_cast<Order>(7), 72},
    };
    for (const Case& c : cases) {
        MetagameTask task;
        task.layer = c.layer;
        task.orderInLayer = c.order;
        EXPECT_EQ(task.GetOrdering(), c.ordering) << static_cast<int>(c.layer) << "/" << static_cast<int>(c.order);
    }
    MetagameTask tutorial;
    tutorial.layer = Layer::Tutorial;
    tutorial.source = "StartTutorial Upgrades";
    EXPECT_EQ(tutorial.GetDebugString(), "Tutorial(72) [StartTutorial Upgrades]");
}

TEST(TaskPriorityQueueTest, DequeuesSmallestFirstWhateverTheOrderOfArrival) {
    TaskPriorityQueue<std::string> queue;
    int value = 0;
    std::string element;
    EXPECT_FALSE(queue.TryDequeue(element, value));
    const std::vector<int> arrivals{72, 42, 102, 12, 62, 32, 52, 11, 92, 82, 22, 73, 42};
    for (int p : arrivals) queue.Enqueue(std::to_string(p), p);
    EXPECT_EQ(queue.Count(), arrivals.size());
    // The heap shape: every parent at most its four children.
    const auto& nodes = queue.UnorderedItems();
    for (std::size_t i = 1; i < nodes.size(); ++i) EXPECT_LE(nodes[(i - 1) / 4].priority, nodes[i].priority);
    std::vector<int> out;
    while (queue.TryDequeue(element, value)) {
        out.push_back(value);
        EXPECT_EQ(element, std::to_string(value));
    }
    EXPECT_EQ(out, (std::vector<int>{11, 12, 22, 32, 42, 42, 52, 62, 72, 73, 82, 92, 102}));
    // Interleaved: a task queued with a smaller ordering than a pending one comes out first.
    queue.Enqueue("tutorial", 72);
    queue.Enqueue("dino", 32);
    ASSERT_TRUE(queue.TryDequeue(element, value));
    EXPECT_EQ(element, "dino");
    queue.Enqueue("stars", 12);
    ASSERT_TRUE(queue.TryDequeue(element, value));
    EXPECT_EQ(element, "stars");
    ASSERT_TRUE(queue.TryDequeue(element, value));
    EXPECT_EQ(element, "tutorial");
    EXPECT_TRUE(queue.Empty());
}

} // namespace
} // namespace fern
