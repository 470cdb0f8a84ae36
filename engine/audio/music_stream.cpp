/*
 * Renders a score in blocks and hands them over through a small queue guarded by one mutex. The
 * constructor renders the first two blocks itself, then a worker keeps up to four waiting and
 * sleeps while the queue is full. Each block taken wakes it, until the score is rendered out.
 */
#include "engine/audio/music_stream.hpp"

namespace engine {

MusicStream::MusicStream(const synth::Score& score, float scale)
    : stream_(score, scale), samples_(block_samples) {
    std::unique_lock lock(mutex_);
    for (std::size_t i = 0; i < 2 && !rendered_all_; ++i) {
        render_one(lock);
    }
    lock.unlock();
    worker_ = std::jthread([this](const std::stop_token& stop) { work(stop); });
}

MusicStream::~MusicStream() {
    // worker_ is the last member, so it is joined before the queue and mutex it uses are
    // destroyed.
    worker_.request_stop();
    wanted_.notify_all();
}

// Renders outside the lock: the frame thread may take blocks meanwhile.
void MusicStream::render_one(std::unique_lock<std::mutex>& lock) {
    lock.unlock();
    const std::size_t n = stream_.next(samples_);
    std::vector<std::int16_t> block = synth::to_pcm16(std::span<const float>(samples_.data(), n));
    lock.lock();
    if (n == 0) {
        rendered_all_ = true;
        return;
    }
    ready_.push_back(std::move(block));
    // Set together with the last block, so done() turns true once that block is taken.
    rendered_all_ = stream_.position() >= stream_.size();
}

void MusicStream::work(const std::stop_token& stop) {
    std::unique_lock lock(mutex_);
    while (!rendered_all_) {
        wanted_.wait(lock, stop, [&] { return ready_.size() < blocks_ahead; });
        if (stop.stop_requested()) {
            return;
        }
        render_one(lock);
    }
}

bool MusicStream::take(std::vector<std::int16_t>& block) {
    std::lock_guard lock(mutex_);
    if (ready_.empty()) {
        return false;
    }
    block = std::move(ready_.front());
    ready_.pop_front();
    wanted_.notify_all();
    return true;
}

bool MusicStream::done() const {
    std::lock_guard lock(mutex_);
    return rendered_all_ && ready_.empty();
}

} // namespace engine
