// The form toolkit: which control a click reaches, which controls count as changed, how timers
// tick, closing and ending.
#include "toolkit/form.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "support/recording_services.h"

namespace {

class TestForm : public ui::Form {
public:
    explicit TestForm(RecordingServices& services) : ui::Form(services) {
        for (ui::Control* control : std::initializer_list<ui::Control*>{&bottom, &middle, &top, &label}) add(*control);
        bottom.onClick = [this] { clicks.push_back("bottom"); };
        middle.onClick = [this] { clicks.push_back("middle"); };
        onUnload = [this] { ++unloads; };
    }
    ui::Image bottom{"bottom", 0, 0, 100, 100};
    ui::Image middle{"middle", 10, 10, 20, 20};
    ui::Image top{"top", 50, 50, 10, 10};  // no handler: swallows clicks
    ui::Label label{"label", 80, 80, 10, 10};
    std::vector<std::string> clicks;
    int unloads = 0;
};

TEST(FormHitTest, ClickGoesToTopmostVisibleControl) {
    struct Case {
        int x, y;
        bool middleVisible;
        const char* expectedControl;  // nullptr: outside every control
        std::vector<std::string> expectedClicks;
    };
    const Case cases[] = {
        {5, 5, true, "bottom", {"bottom"}},
        {10, 10, true, "middle", {"middle"}},   // top-left corner is inside
        {29, 29, true, "middle", {"middle"}},   // last pixel inside
        {30, 30, true, "bottom", {"bottom"}},   // one past the edge
        {15, 15, false, "bottom", {"bottom"}},  // hidden controls are not clickable
        {55, 55, true, "top", {}},              // a control without a handler takes the click
        {85, 85, true, "label", {}},
        {150, 5, true, nullptr, {}},
    };
    for (const Case& c : cases) {
        RecordingServices services;
        TestForm form(services);
        form.middle.Visible = c.middleVisible;
        const ui::Control* hit = form.controlAt(c.x, c.y);
        EXPECT_EQ(hit ? hit->name : std::string("none"), c.expectedControl ? c.expectedControl : "none")
            << "at " << c.x << "," << c.y;
        form.click(c.x, c.y);
        EXPECT_EQ(form.clicks, c.expectedClicks) << "at " << c.x << "," << c.y;
    }
}

TEST(FormHitTest, CursorFollowsTheControlUnderThePointer) {
    RecordingServices services;
    TestForm form(services);
    form.middle.cursor = ui::Cursor::Hand;
    EXPECT_EQ(form.cursorAt(15, 15), ui::Cursor::Hand);
    EXPECT_EQ(form.cursorAt(5, 5), ui::Cursor::Arrow);
    form.middle.Visible = false;
    EXPECT_EQ(form.cursorAt(15, 15), ui::Cursor::Arrow);
}

// The back end redraws only the controls the form counts as changed, so every drawn property must
// count, and only when it takes another value.
TEST(FormChanges, EachDrawnPropertyMarksItsControlWhenItTakesAnotherValue) {
    RecordingServices services;
    TestForm form(services);
    const auto picture = std::make_shared<const ui::Bitmap>();
    struct Case {
        const char* what;
        std::function<void()> set;
        std::size_t place;  // of the control it marks, in the stacking order
        bool marks;
    };
    const Case cases[] = {
        {"a picture", [&] { form.middle.Picture = picture; }, 1, true},
        {"the same picture again", [&] { form.middle.Picture = picture; }, 1, false},
        {"a picture from another control", [&] { form.top.Picture = form.middle.Picture; }, 2, true},
        {"visibility", [&] { form.bottom.Visible = false; }, 0, true},
        {"the same visibility", [&] { form.bottom.Visible = false; }, 0, false},
        {"a place", [&] { form.top.left = form.top.left + 5; }, 2, true},
        {"a caption", [&] { form.label.Caption = "HIT"; }, 3, true},
        {"the same caption", [&] { form.label.Caption = "HIT"; }, 3, false},
        {"a colour", [&] { form.label.ForeColor = 0x000000FF; }, 3, true},
    };
    for (const Case& c : cases) {
        const std::uint64_t before = form.changes();
        const std::vector<std::uint64_t> marks(form.changedAt().begin(), form.changedAt().end());
        c.set();
        for (std::size_t i = 0; i < marks.size(); ++i) {
            const bool marked = form.changedAt()[i] != marks[i];
            EXPECT_EQ(marked, c.marks && i == c.place) << c.what << ", control " << i;
            if (marked) {
                EXPECT_EQ(form.changedAt()[i], form.changes()) << c.what;
            }
        }
        EXPECT_EQ(form.changes(), before + (c.marks ? 1 : 0)) << c.what;
    }
    // A control outside any form (a picture store's) counts nowhere.
    ui::Image alone{"alone", 0, 0, 1, 1};
    const std::uint64_t before = form.changes();
    alone.Picture = picture;
    EXPECT_EQ(form.changes(), before);
}

TEST(FormTimers, TicksAtEachIntervalAndMergesMissedTicks) {
    RecordingServices services;
    TestForm form(services);
    ui::Timer timer("timer", 100);
    int ticks = 0;
    timer.onTimer = [&] { ++ticks; };
    form.addTimer(timer);
    services.now = 1000;
    form.load();
    EXPECT_EQ(form.nextDeadline(), 1100u);

    services.now = 1099;
    form.runTimers();
    EXPECT_EQ(ticks, 0);
    services.now = 1100;
    form.runTimers();
    EXPECT_EQ(ticks, 1);
    EXPECT_EQ(form.nextDeadline(), 1200u);

    // A handler that held the thread for 3.5 intervals: one tick, and the cadence is kept.
    services.now = 1550;
    form.runTimers();
    EXPECT_EQ(ticks, 2);
    EXPECT_EQ(form.nextDeadline(), 1600u);
    form.runTimers();
    EXPECT_EQ(ticks, 2);
}

TEST(FormTimers, IndependentTimersEachFireOnTheirOwnInterval) {
    RecordingServices services;
    TestForm form(services);
    ui::Timer fast("fast", 550), slow("slow", 950);
    int fastTicks = 0, slowTicks = 0;
    fast.onTimer = [&] { ++fastTicks; };
    slow.onTimer = [&] { ++slowTicks; };
    form.addTimer(fast);
    form.addTimer(slow);
    form.load();
    for (services.now = 0; services.now <= 10000; ++services.now) form.runTimers();
    EXPECT_EQ(fastTicks, 10000 / 550);
    EXPECT_EQ(slowTicks, 10000 / 950);
}

TEST(FormLifecycle, CloseRunsUnloadOnceAndEnds) {
    RecordingServices services;
    TestForm form(services);
    form.load();
    form.close();
    form.close();
    EXPECT_EQ(form.unloads, 1);
    EXPECT_EQ(services.ends, 1);
    EXPECT_TRUE(form.ended());
    // Nothing reaches the game once it has ended.
    form.click(5, 5);
    EXPECT_TRUE(form.clicks.empty());
}

TEST(FormLifecycle, CloseDuringUnloadIsIgnored) {
    RecordingServices services;
    int unloads = 0;
    // An unload that handles a queued close request, as a yield in the unload event would.
    struct Reentrant : TestForm {
        using TestForm::TestForm;
        void arm(int& counter) {
            onUnload = [this, &counter] {
                ++counter;
                close();
            };
        }
    } reentrant(services);
    reentrant.arm(unloads);
    reentrant.close();
    EXPECT_EQ(unloads, 1);
    EXPECT_EQ(services.ends, 1);
}

TEST(ControlArray, ElementsCarryTheirIndex) {
    ui::ControlArray<ui::Image, 8> row(
        [](std::int16_t i) { return std::make_unique<ui::Image>("cell", i * 10, 0, 10, 10); });
    for (std::int16_t i = 0; i < 8; ++i) {
        EXPECT_EQ(row(i).Index, i);
        EXPECT_EQ(row(i).left, i * 10);
    }
    EXPECT_DEATH(row(8), "out of bounds");
    EXPECT_DEATH(row(-1), "out of bounds");
}

}  // namespace
