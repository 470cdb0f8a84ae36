/*
 * Plays the pool's voices on OpenAL sources, one per slot, and falls back to a silent Audio when
 * no device, context or source can be had. An ordinary sound is one buffer attached to its source;
 * a music score is fed through a queue of small buffers. voice_start() starts a sound or marks its
 * slot waiting, voice_stop() only mutes and marks it, and tick() acts on both marks and refills
 * the streams, so it has to run every frame. The rendering threads never call OpenAL.
 */
#include "engine/audio/openal_audio.hpp"

#include "engine/audio/muted_audio.hpp"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/efx.h>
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

// A copy's position is the sound's id, so the queue can be indexed by SoundId, and its thread
// never reads the registry, which may still grow.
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
        // Text already buffered has to go out before the descriptor is swapped, or it would end up
        // in /dev/null.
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
    // OpenAL wants the context released before it is destroyed, and destroyed before its device is
    // closed.
    alcMakeContextCurrent(nullptr);
    if (context != nullptr) {
        alcDestroyContext(context);
    }
    alcCloseDevice(device);
}

} // namespace

// The per-slot vectors take their size from sources_, which is declared ahead of them. Making
// queue_ starts the background rendering.
OpenAlAudio::OpenAlAudio(void* device, void* context, std::vector<unsigned> sources,
                         const SoundRegistry& sounds)
    : PooledAudio(static_cast<int>(sources.size()), sounds), device_(device), context_(context),
      sources_(std::move(sources)), stopping_(sources_.size(), false),
      waiting_(sources_.size(), false), streams_(sources_.size()), queued_(sources_.size()),
      spare_(sources_.size()), played_(sources_.size(), 0), queue_(copy_all(sounds)) {
    for (const ALuint source : sources_) {
        // Every sound is heard as is: no position, no distance fall-off.
        alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
        alSource3f(source, AL_POSITION, 0, 0, 0);
        alSourcef(source, AL_ROLLOFF_FACTOR, 0);
    }
}

OpenAlAudio::~OpenAlAudio() {
    // end_stream() moves queued buffers to spare_, so deleting spare_ covers both. OpenAL refuses
    // to delete a buffer still attached to a source, so the sources let go first, here and below.
    for (std::size_t slot = 0; slot < sources_.size(); ++slot) {
        end_stream(slot);
        alDeleteBuffers(static_cast<ALsizei>(spare_[slot].size()), spare_[slot].data());
    }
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
        // Handled before feed(), which would otherwise see a live stream and keep refilling a
        // voice that was stopped.
        if (stopping_[slot]) {
            alSourceStop(sources_[slot]);
            end_stream(slot);
            stopping_[slot] = false;
        }
        if (waiting_[slot] && queue_.ready(voice(slot).sound) != nullptr) {
            waiting_[slot] = false;
            if (queue_.streamed(voice(slot).sound)) {
                start_stream(slot);
            } else {
                alSourcei(sources_[slot], AL_BUFFER, static_cast<ALint>(buffer(voice(slot).sound)));
                apply(slot);
                alSourcePlay(sources_[slot]);
            }
        }
        if (streams_[slot]) {
            feed(slot);
        }
    }
    // One finished rendering a frame moves to the device, so copying a long track never
    // lands in the same frame as another.
    for (std::size_t id = 0; id < queue_.size(); ++id) {
        const auto sound = static_cast<SoundId>(id);
        // Scores are passed over because their samples stay empty. Without the uploaded() test the
        // first finished sound would be picked every frame and the rest never reached.
        if (!uploaded(sound) && !queue_.streamed(sound) && queue_.ready(sound) != nullptr) {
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

// Returns the sound's buffer, making it on first use. If the queue has not finished the sound,
// wait() renders it here or blocks until it is done, so a caller that must not stall checks
// ready() first.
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
    // A rendering with no samples becomes one silent sample, so the buffer always holds data.
    const std::int16_t* data = pcm->empty() ? &silence : pcm->data();
    const std::size_t samples = pcm->empty() ? 1 : pcm->size();
    alGenBuffers(1, &buffers_[at]);
    alBufferData(buffers_[at], AL_FORMAT_MONO16, data,
                 static_cast<ALsizei>(samples * sizeof(std::int16_t)), synth::sample_rate);
    // alBufferData has copied the samples, so the queue's can be freed. uploaded() is true from
    // now on, which keeps the emptied samples from being uploaded again.
    queue_.discard(sound);
    return buffers_[at];
}

void OpenAlAudio::apply(std::size_t slot) {
    const SoundId sound = voice(slot).sound;
    alSourcef(sources_[slot], AL_GAIN, static_cast<ALfloat>(effective_gain(sound)));
    alSourcef(sources_[slot], AL_PITCH, static_cast<ALfloat>(pitch(sound)));
}

// Replaces any earlier stream but leaves its queued buffers alone, so in a loop the new round
// follows the old one's tail. MusicStream renders up to two blocks on this thread, which feed()
// can queue at once.
void OpenAlAudio::start_stream(std::size_t slot) {
    const SoundId sound = voice(slot).sound;
    streams_[slot] = std::make_unique<MusicStream>(
        std::get<synth::Score>(sounds().get(sound).source), queue_.scale(sound));
    apply(slot);
    feed(slot);
}

// Takes back the buffers played, queues the blocks rendered since, and starts the voice
// again if it ran dry before them.
void OpenAlAudio::feed(std::size_t slot) {
    constexpr std::size_t buffers = MusicStream::blocks_ahead;
    const ALuint source = sources_[slot];
    ALint processed = 0;
    alGetSourcei(source, AL_BUFFERS_PROCESSED, &processed);
    // OpenAL gives buffers back in the order they were queued, so the front of queued_ is the one
    // unqueued. With two processed blocks of 11025 samples, played_ grows by 22050 and both
    // buffers become spare.
    for (; processed > 0 && !queued_[slot].empty(); --processed) {
        ALuint done = 0;
        alSourceUnqueueBuffers(source, 1, &done);
        played_[slot] += queued_[slot].front().samples;
        queued_[slot].pop_front();
        spare_[slot].push_back(done);
    }
    while (queued_[slot].size() < buffers) {
        if (streams_[slot]->done() && voice(slot).loop) {
            // start_stream() calls feed() again, which queues the blocks that are ready, so
            // nothing is left to do here.
            start_stream(slot); // another round
            return;
        }
        if (!streams_[slot]->take(block_)) {
            break;
        }
        if (spare_[slot].empty()) {
            ALuint fresh = 0;
            alGenBuffers(1, &fresh);
            spare_[slot].push_back(fresh);
        }
        const ALuint b = spare_[slot].back();
        spare_[slot].pop_back();
        alBufferData(b, AL_FORMAT_MONO16, block_.data(),
                     static_cast<ALsizei>(block_.size() * sizeof(std::int16_t)),
                     synth::sample_rate);
        alSourceQueueBuffers(source, 1, &b);
        queued_[slot].push_back({b, static_cast<std::int64_t>(block_.size())});
    }
    ALint state = AL_STOPPED;
    alGetSourcei(source, AL_SOURCE_STATE, &state);
    if (state != AL_PLAYING && !queued_[slot].empty()) {
        alSourcePlay(source);
    }
}

void OpenAlAudio::end_stream(std::size_t slot) {
    if (!streams_[slot] && queued_[slot].empty()) {
        return;
    }
    // OpenAL only lets a source drop its buffers once it is stopped.
    alSourceStop(sources_[slot]);
    alSourcei(sources_[slot], AL_BUFFER, 0); // takes every queued buffer back
    for (const Queued& q : queued_[slot]) {
        spare_[slot].push_back(q.buffer);
    }
    queued_[slot].clear();
    played_[slot] = 0;
    // Destroying the stream joins its worker, so this can take as long as the block being
    // rendered.
    streams_[slot].reset();
}

void OpenAlAudio::voice_start(std::size_t slot, const Voice& v) {
    const ALuint source = sources_[slot];
    alSourceStop(source);
    end_stream(slot);
    // A stop still pending from the slot's previous sound would cut off the new one at the next
    // tick.
    stopping_[slot] = false;
    waiting_[slot] = false;
    const auto at = static_cast<std::size_t>(v.sound);
    if (queue_.streamed(v.sound)) {
        alSourcei(source, AL_LOOPING, AL_FALSE); // a stream loops by starting again
        alSourcei(source, AL_BUFFER, 0);
        apply(slot);
        if (queue_.ready(v.sound) == nullptr) {
            waiting_[slot] = true; // its scale is still being found
        } else {
            start_stream(slot);
        }
        return;
    }
    alSourcei(source, AL_LOOPING, v.loop ? AL_TRUE : AL_FALSE);
    // Only music waits for the queue; an effect goes on to buffer() and is rendered on the spot if
    // need be. A sound beyond the queue's size goes there too, as the queue will never have it
    // ready.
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
    // Without this, tick() would start the sound after it was stopped, once its rendering
    // finished.
    waiting_[slot] = false;
    alSourcef(sources_[slot], AL_GAIN, 0);
    stopping_[slot] = true;
}

bool OpenAlAudio::voice_ended(std::size_t slot) const {
    // A waiting voice has not begun, and a stream with blocks left may only have run dry for a
    // moment. Once every block is taken the source state decides, since queued buffers may still
    // be playing.
    if (waiting_[slot] || (streams_[slot] && !streams_[slot]->done())) {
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
    // A stream's offset counts from its oldest buffer still queued.
    const auto heard = static_cast<double>(played_[slot] + offset);
    // For 88200 frames with played_ at 22050 and an offset of 4410, 61740 remain: 1.4 seconds at
    // pitch 1, 0.7 at pitch 2.
    return std::max(0.0, frames - heard) / synth::sample_rate / pitch(sound);
}

std::unique_ptr<Audio> open_audio_device(const AudioDeviceOptions& options) {
    ++device_requests;
    const SoundRegistry& sounds = options.sounds ? *options.sounds : SoundRegistry::global();
    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    {
        // Scoped so that stderr is back before without_device() prints its line.
        const QuietStderr quiet;
        device = alcOpenDevice(options.device);
        if (device != nullptr) {
            // Only as many voices as the pool plays, every sound mono, and no effect sends:
            // the mixer's memory for a voice is made when the context is.
            const ALCint attributes[] = {ALC_MONO_SOURCES,
                                         std::max(options.voices, 1),
                                         ALC_STEREO_SOURCES,
                                         0,
                                         ALC_MAX_AUXILIARY_SENDS,
                                         0,
                                         0};
            context = alcCreateContext(device, attributes);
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
    // Clears an older error, so the check in the loop sees only what alGenSources reports.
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
