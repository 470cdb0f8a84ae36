#include "engine/audio/fake_audio.hpp"
#include "engine/audio/openal_audio.hpp"
#include "engine/runtime/world.hpp"
#include "tests/audio/test_sounds.hpp"

#include <gtest/gtest.h>

namespace {

// An object that plays a sound when it is made and loops another while it lives.
class Jukebox : public engine::Object<Jukebox> {
public:
    static inline engine::SoundId chime = engine::no_sound;
    static inline engine::SoundId hum = engine::no_sound;
    void on_create() override {
        world().audio().play(chime, 1, false);
        world().audio().play(hum, 5, true);
    }
};

TEST(HeadlessAudio, AWorldPlaysOnTheFrameClockWithoutADevice) {
    const int requests = engine::audio_device_requests();
    engine::SoundRegistry sounds;
    Jukebox::chime = test::add_beep(sounds, "snd_test_chime", 0.5);
    Jukebox::hum = test::add_beep(sounds, "snd_test_hum", 0.2);

    engine::TypeRegistry types;
    const auto jukebox = types.add<Jukebox>("jukebox", {});
    engine::RoomDef room;
    room.name = "hall";
    engine::World world(types, {room});
    engine::FakeAudio audio(32, sounds);
    world.set_audio(&audio);
    world.start_room(0);
    world.create(jukebox, 0, 0);
    EXPECT_EQ(audio.count(engine::FakeAudio::Call::play, Jukebox::chime), 1);
    for (int frame = 0; frame < 14; ++frame) {
        world.frame();
    }
    EXPECT_TRUE(audio.is_playing(Jukebox::chime));
    world.frame(); // the world ticks its audio once a frame: 15 frames are half a second
    EXPECT_FALSE(audio.is_playing(Jukebox::chime));
    EXPECT_TRUE(audio.is_playing(Jukebox::hum));

    EXPECT_EQ(engine::audio_device_requests(), requests);
}

} // namespace
