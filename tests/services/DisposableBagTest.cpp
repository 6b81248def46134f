/*
 * Disposal runs in the order of adding and empties the bag, but an exception from an entry reaches
 * the caller and leaves the bag as it was.
 */
#include "services/DisposableBag.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <vector>

namespace {

// A disposable that records its turn, or fails.
class Recorder : public game::IDisposable {
public:
    Recorder(std::vector<int>& log_, int number_, bool fails_ = false) : log(log_), number(number_), fails(fails_) {}
    void Dispose() override {
        if (fails) throw std::runtime_error("cannot dispose");
        log.push_back(number);
    }
    std::vector<int>& log;
    int number;
    bool fails;
};

TEST(DisposableBag, DisposesInOrderSkipsNullAndStartsEmptyAgain) {
    std::vector<int> log;
    game::DisposableBag bag;
    bag.Add(std::make_shared<Recorder>(log, 1));
    bag.Add(nullptr);
    bag.Add(std::make_shared<Recorder>(log, 2));
    bag.DisposeAll();
    EXPECT_EQ(log, (std::vector<int>{1, 2}));
    EXPECT_EQ(bag.get_Count(), 0);

    bag.Add(std::make_shared<Recorder>(log, 3, true));
    bag.Add(std::make_shared<Recorder>(log, 4));
    // Entry 3 throws before entry 4 has its turn. The count of 2 shows that neither the failing
    // entry nor the one behind it was dropped.
    EXPECT_THROW(bag.DisposeAll(), std::runtime_error);
    EXPECT_EQ(bag.get_Count(), 2) << "a failed disposal keeps the entries";
}

}  // namespace
