// Playing the effects: the start sound is never muted, every other site is gated by soundOn, MUTE
// flips the flag and nothing else, NEW GAME switches sound back on, and one sound plays at a time
// from the window's own buffer, which is only replaced once the sound reading it has stopped.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/frmMain.h"
#include "support/recording_services.h"

namespace {

std::vector<std::uint8_t> bytesOf(std::string_view name) {
    const auto wave = media::resource(name);
    return {wave.begin(), wave.end()};
}

// Records stops and plays in order, and checks the player's side of the contract at each call:
// when a sound is stopped its bytes are still the ones it was started from, and a sound is started
// from the window's buffer holding exactly the resource's bytes.
class OrderedServices : public RecordingServices {
public:
    void stopSound() override {
        if (window && !startedFrom.empty()) {
            EXPECT_EQ(window->soundBuffer, startedFrom) << "the buffer was replaced while its sound still played";
        }
        events.push_back("stop");
        startedFrom.clear();
        RecordingServices::stopSound();
    }
    void playWave(std::span<const std::uint8_t> wave) override {
        RecordingServices::playWave(wave);
        if (window) {
            EXPECT_EQ(wave.data(), window->soundBuffer.data()) << "not played from soundBuffer";
            EXPECT_EQ(wave.size(), window->soundBuffer.size());
        }
        startedFrom.assign(wave.begin(), wave.end());
        events.push_back(played.back());
    }
    const frmMain* window = nullptr;
    std::vector<std::string> events;
    std::vector<std::uint8_t> startedFrom;
};

class Sound : public ::testing::Test {
protected:
    void SetUp() override {
        services.window = &window;
        window.load();
        services.events.clear();
        services.played.clear();
    }
    OrderedServices services;
    frmMain window{services};
};

TEST(SoundAtStart, StartSoundPlaysAtLoadWhileTheFlagIsStillOff) {
    OrderedServices services;
    frmMain window(services);
    services.window = &window;
    ASSERT_EQ(window.soundOn, kFalse);  // the first new game switches it on only after the start sound
    window.load();
    EXPECT_EQ(services.events, (std::vector<std::string>{"stop", "STARTSND"}));
    EXPECT_EQ(window.soundBuffer, bytesOf("STARTSND"));
    EXPECT_EQ(window.soundOn, kTrue);
}

// The player reads soundBuffer while the sound plays, so a window that goes stops its sound first:
// the first-frame program, say, ends with the start sound still playing.
TEST(SoundAtEnd, TheWindowStopsItsSoundBeforeItsBufferGoes) {
    RecordingServices services;
    {
        frmMain window(services);
        window.load();
        ASSERT_FALSE(services.playing.empty());
    }
    EXPECT_TRUE(services.playing.empty()) << "a sound still plays from the buffer of a window that is gone";
}

TEST_F(Sound, GatedSitesPlayOnlyWithSoundOnAndUngatedAlways) {
    struct Case {
        const char* name;
        bool gated;
        std::int16_t soundOn;
        bool plays;
    };
    const Case cases[] = {
        {"MISSSND", true, kTrue, true},        {"MISSSND", true, kFalse, false},
        {"HITSND", true, kTrue, true},         {"HITSND", true, kFalse, false},
        {"EXPLOSIONSND", true, kFalse, false}, {"BADGUESSSND", true, kFalse, false},
        {"ENDSND", true, kTrue, true},         {"ENDSND", true, kFalse, false},
        {"BADGUESSSND", true, 1, true},  // any non-zero flag counts as on
        {"STARTSND", false, kFalse, true},     {"STARTSND", false, kTrue, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + (c.gated ? " gated" : " ungated") + ", soundOn " +
                     std::to_string(c.soundOn));
        window.soundBuffer = bytesOf("NEWGAMESND");  // whatever played last
        services.startedFrom = window.soundBuffer;
        services.events.clear();
        window.soundOn = c.soundOn;
        if (c.gated)
            window.playSoundGated(c.name);
        else
            window.playSound(c.name);
        if (c.plays) {
            EXPECT_EQ(services.events, (std::vector<std::string>{"stop", c.name}));
            EXPECT_EQ(window.soundBuffer, bytesOf(c.name));
        } else {
            EXPECT_TRUE(services.events.empty()) << "a muted site stopped or started a sound";
            EXPECT_EQ(window.soundBuffer, bytesOf("NEWGAMESND")) << "a muted site touched the buffer";
        }
        EXPECT_EQ(window.soundOn, c.soundOn) << "playing changed the flag";
    }
}

TEST_F(Sound, MuteTakesTheBitwiseComplementAndNothingElse) {
    struct Case {
        std::int16_t before, after;
    };
    for (const Case c : {Case{kTrue, kFalse}, Case{kFalse, kTrue}, Case{1, -2}}) {
        window.soundOn = c.before;
        window.cmdMute_Click();
        EXPECT_EQ(window.soundOn, c.after) << "from " << c.before;
    }
    // Pressed twice it gives back what it had, and it never stops, starts or reloads a sound.
    window.soundOn = kTrue;
    window.playSoundGated("HITSND");
    services.events.clear();
    window.cmdMute_Click();
    window.cmdMute_Click();
    EXPECT_EQ(window.soundOn, kTrue);
    EXPECT_TRUE(services.events.empty());
    EXPECT_EQ(window.soundBuffer, bytesOf("HITSND"));
    window.playSoundGated("MISSSND");
    EXPECT_EQ(services.played, (std::vector<std::string>{"HITSND", "MISSSND"}));
}

TEST_F(Sound, NewGameAfterMuteSwitchesSoundBackOnSilently) {
    window.cmdMute_Click();
    window.playSoundGated("MISSSND");
    EXPECT_TRUE(services.played.empty());
    window.cmdStartGame_Click();
    EXPECT_EQ(window.soundOn, kTrue);
    EXPECT_TRUE(services.events.empty()) << "NEW GAME made a sound";
    window.playSoundGated("MISSSND");
    EXPECT_EQ(services.played, std::vector<std::string>{"MISSSND"});
}

TEST_F(Sound, EachSoundStopsTheOneBeforeAndIsLoadedAfresh) {
    const std::vector<std::string> shots = {"MISSSND", "HITSND", "HITSND", "EXPLOSIONSND", "BADGUESSSND", "ENDSND"};
    for (const auto& name : shots) {
        // Scribbles on the buffer in between: the next play must not reuse what is there.
        if (!window.soundBuffer.empty()) window.soundBuffer[100] ^= 0xff;
        services.startedFrom = window.soundBuffer;
        window.playSoundGated(name);
    }
    std::vector<std::string> expected;
    for (const auto& name : shots) expected.insert(expected.end(), {"stop", name});
    EXPECT_EQ(services.events, expected);
    EXPECT_EQ(window.soundBuffer, bytesOf("ENDSND")) << "the last sound's bytes stay in the buffer";
    EXPECT_EQ(services.playing.data(), window.soundBuffer.data());
}

}  // namespace
