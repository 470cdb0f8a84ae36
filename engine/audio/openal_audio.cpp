#include "engine/audio/openal_audio.hpp"

#include "engine/audio/muted_audio.hpp"

#include <AL/al.h>
#include <AL/alc.h>
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <unistd.h>

namespace engine {

namespace {

static_assert(sizeof(ALuint) == sizeof(unsigned));

std::atomic<int> device_requests{0};

std::vector<SoundDef> copy_all(const SoundRegistry& sounds) {
    std::vector<SoundDef> defs;
    defs.reserve(sounds.size());
    for (std::size_t i = 0; i < sounds.size(); ++i) {
        defs.push_back(sounds.get(static_cast<SoundId>(i)));
    }
    return defs;
}

// The sound libraries below OpenAL print several lines of their own when there is no
// sound card; we say it once ourselves. Setting ALSOFT_LOGLEVEL shows them again.
class QuietStderr {
public:
    QuietStderr() {
        if (std::getenv("ALSOFT_LOGLEVEL") != nullptr) {
            return;
        }
        std::fflush(stderr);
        saved_ = dup(STDERR_FILENO);
        const int null = open("/dev/null", O_WRONLY);
        if (null >= 0) {
            dup2(null, STDERR_FILENO);
            close(null);
        }
    }
    ~QuietStderr() {
        if (saved_ >= 0) {
            std::fflush(stderr);
            dup2(saved_, STDERR_FILENO);
            close(saved_);
        }
    }
    QuietStderr(const QuietStderr&) = delete;
    QuietStderr& operator=(const QuietStderr&) = delete;

private:
    int saved_ = -1;
};

std::unique_ptr<Audio> without_device(const SoundRegistry& sounds, const char* why) {
    std::fprintf(stderr, "dragonslide: %s; playing without sound\n", why);
    return std::make_unique<MutedAudio>(sounds);
}

void close_device(ALCdevice* device, ALCcontext* context) {
    alcMakeContextCurrent(nullptr);
    if (context != nullptr) {
        alcDestroyContext(context);
    }
    alcCloseDevice(device);
}

} // namespace

OpenAlAudio::OpenAlAudio(void* device, void* context, std::vector<unsigned> sources,
                         const SoundRegistry& sounds)
    : PooledAudio(static_cast<int>(sources.size()), sounds), device_(device), context_(context),
      sources_(std::move(sources)), stopping_(sources_.size(), false),
      waiting_(sources_.size(), false), queue_(copy_all(sounds)) {
    for (const ALuint source : sources_) {
        // Every sound is heard as is: no position, no distance fall-off.
        alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
        alSource3f(source, AL_POSITION, 0, 0, 0);
        alSourcef(source, AL_ROLLOFF_FACTOR, 0);
    }
}

OpenAlAudio::~OpenAlAudio() {
    for (const ALuint source : sources_) {
        alSourceStop(source);
        alSourcei(source, AL_BUFFER, 0);
    }
    alDeleteSources(static_cast<ALsizei>(sources_.size()), sources_.data());
    for (const ALuint buffer : buffers_) {
        if (buffer != 0) {
            alDeleteBuffers(1, &buffer);
        }
    }
    close_device(static_cast<ALCdevice*>(device_), static_cast<ALCcontext*>(context_));
}

void OpenAlAudio::tick() {
    for (std::size_t slot = 0; slot < sources_.size(); ++slot) {
        if (stopping_[slot]) {
            alSourceStop(sources_[slot]);
            stopping_[slot] = false;
        }
        if (waiting_[slot] && queue_.ready(voice(slot).sound) != nullptr) {
            waiting_[slot] = false;
            alSourcei(sources_[slot], AL_BUFFER, static_cast<ALint>(buffer(voice(slot).sound)));
            apply(slot);
            alSourcePlay(sources_[slot]);
        }
    }
    // One finished rendering a frame moves to the device, so copying a long track never
    // lands in the same frame as another.
    for (std::size_t id = 0; id < queue_.size(); ++id) {
        const auto sound = static_cast<SoundId>(id);
        if (!uploaded(sound) && queue_.ready(sound) != nullptr) {
            buffer(sound);
            break;
        }
    }
}

double OpenAlAudio::device_gain(SoundId sound) const {
    for (std::size_t slot = 0; slot < sources_.size(); ++slot) {
        if (voice(slot).sound == sound && sound != no_sound && !voice_ended(slot)) {
            ALfloat gain = 0;
            alGetSourcef(sources_[slot], AL_GAIN, &gain);
            return gain;
        }
    }
    return -1;
}

bool OpenAlAudio::uploaded(SoundId sound) const {
    const auto at = static_cast<std::size_t>(sound);
    return at < buffers_.size() && buffers_[at] != 0;
}

unsigned OpenAlAudio::buffer(SoundId sound) {
    const auto at = static_cast<std::size_t>(sound);
    if (at >= buffers_.size()) {
        buffers_.resize(sounds().size(), 0);
    }
    if (buffers_[at] != 0) {
        return buffers_[at];
    }
    // Sounds registered after the device opened are rendered here, on first use.
    std::vector<std::int16_t> late;
    const std::vector<std::int16_t>* pcm = &late;
    if (at < queue_.size()) {
        pcm = &queue_.wait(sound);
    } else {
        late = synth::to_pcm16(sounds().get(sound).render());
    }
    static constexpr std::int16_t silence = 0;
    const std::int16_t* data = pcm->empty() ? &silence : pcm->data();
    const std::size_t samples = pcm->empty() ? 1 : pcm->size();
    alGenBuffers(1, &buffers_[at]);
    alBufferData(buffers_[at], AL_FORMAT_MONO16, data,
                 static_cast<ALsizei>(samples * sizeof(std::int16_t)), synth::sample_rate);
    queue_.discard(sound);
    return buffers_[at];
}

void OpenAlAudio::apply(std::size_t slot) {
    const SoundId sound = voice(slot).sound;
    alSourcef(sources_[slot], AL_GAIN, static_cast<ALfloat>(effective_gain(sound)));
    alSourcef(sources_[slot], AL_PITCH, static_cast<ALfloat>(pitch(sound)));
}

void OpenAlAudio::voice_start(std::size_t slot, const Voice& v) {
    const ALuint source = sources_[slot];
    alSourceStop(source);
    stopping_[slot] = false;
    waiting_[slot] = false;
    alSourcei(source, AL_LOOPING, v.loop ? AL_TRUE : AL_FALSE);
    const auto at = static_cast<std::size_t>(v.sound);
    if (!uploaded(v.sound) && at < queue_.size() && queue_.ready(v.sound) == nullptr &&
        sounds().group(v.sound) == group_music) {
        alSourcei(source, AL_BUFFER, 0);
        waiting_[slot] = true;
        apply(slot);
        return;
    }
    alSourcei(source, AL_BUFFER, static_cast<ALint>(buffer(v.sound)));
    apply(slot);
    alSourcePlay(source);
}

// Silenced now and stopped at the next tick: the mixer ramps a gain change smoothly, so a
// sound cut off mid-way (the bottle's whoosh) ends without a click.
void OpenAlAudio::voice_stop(std::size_t slot) {
    waiting_[slot] = false;
    alSourcef(sources_[slot], AL_GAIN, 0);
    stopping_[slot] = true;
}

bool OpenAlAudio::voice_ended(std::size_t slot) const {
    if (waiting_[slot]) {
        return false;
    }
    ALint state = AL_STOPPED;
    alGetSourcei(sources_[slot], AL_SOURCE_STATE, &state);
    return state != AL_PLAYING && state != AL_PAUSED;
}

double OpenAlAudio::voice_remaining(std::size_t slot) const {
    const SoundId sound = voice(slot).sound;
    const auto frames = static_cast<double>(sounds().get(sound).frames());
    ALint offset = 0;
    if (!waiting_[slot]) {
        alGetSourcei(sources_[slot], AL_SAMPLE_OFFSET, &offset);
    }
    return std::max(0.0, frames - offset) / synth::sample_rate / pitch(sound);
}

std::unique_ptr<Audio> open_audio_device(const AudioDeviceOptions& options) {
    ++device_requests;
    const SoundRegistry& sounds = options.sounds ? *options.sounds : SoundRegistry::global();
    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    {
        const QuietStderr quiet;
        device = alcOpenDevice(options.device);
        if (device != nullptr) {
            context = alcCreateContext(device, nullptr);
        }
    }
    if (device == nullptr) {
        return without_device(sounds, "no audio device could be opened");
    }
    if (context == nullptr || alcMakeContextCurrent(context) == ALC_FALSE) {
        close_device(device, context);
        return without_device(sounds, "the audio device refused a context");
    }
    std::vector<unsigned> sources;
    alGetError();
    for (int i = 0; i < std::max(options.voices, 1); ++i) {
        ALuint source = 0;
        alGenSources(1, &source);
        if (alGetError() != AL_NO_ERROR) {
            break; // a device with fewer voices still plays, with fewer at once
        }
        sources.push_back(source);
    }
    if (sources.empty()) {
        close_device(device, context);
        return without_device(sounds, "the audio device has no voices");
    }
    return std::make_unique<OpenAlAudio>(device, context, std::move(sources), sounds);
}

int audio_device_requests() {
    return device_requests.load();
}

} // namespace engine
