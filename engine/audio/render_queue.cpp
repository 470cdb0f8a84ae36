/*
 * Renders the sounds one by one on a worker thread, in the sequence order_ gives, and lets other
 * threads poll, wait for or free the results. Each slot goes from queued to rendering to done and
 * never back. mutex_ guards that state and the results, while the definitions stay unchanged after
 * construction.
 */
#include "engine/audio/render_queue.hpp"

#include <algorithm>
#include <numeric>

namespace engine {

RenderQueue::RenderQueue(std::vector<SoundDef> sounds) {
    slots_.reserve(sounds.size());
    for (SoundDef& def : sounds) {
        slots_.push_back({std::move(def), State::queued, {}});
    }
    order_.resize(slots_.size());
    std::iota(order_.begin(), order_.end(), std::size_t{0});
    // Lower group numbers come first; being stable, the sort keeps the sounds of one group in
    // their given order.
    std::stable_sort(order_.begin(), order_.end(), [&](std::size_t a, std::size_t b) {
        return slots_[a].def.group < slots_[b].def.group;
    });
    worker_ = std::jthread([this](const std::stop_token& stop) { work(stop); });
}

RenderQueue::~RenderQueue() {
    worker_.request_stop();
    if (worker_.joinable()) {
        worker_.join();
    }
}

void RenderQueue::render_claimed(Slot& slot, std::unique_lock<std::mutex>& lock) {
    // Marked while the lock is still held: this claims the slot, so the worker and a thread in
    // wait() never render the same sound twice. The rendering itself runs unlocked.
    slot.state = State::rendering;
    const bool streamed =
        slot.def.group == group_music && std::holds_alternative<synth::Score>(slot.def.source);
    lock.unlock();
    std::vector<std::int16_t> pcm;
    float scale = 1;
    if (streamed) {
        scale = synth::score_scale(std::get<synth::Score>(slot.def.source));
    } else {
        pcm = synth::to_pcm16(slot.def.render());
    }
    lock.lock();
    slot.pcm = std::move(pcm);
    slot.scale = scale;
    slot.state = State::done;
    done_.notify_all();
}

void RenderQueue::work(const std::stop_token& stop) {
    std::unique_lock lock(mutex_);
    for (const std::size_t at : order_) {
        if (stop.stop_requested()) {
            return;
        }
        if (slots_[at].state == State::queued) {
            render_claimed(slots_[at], lock);
        }
    }
}

const std::vector<std::int16_t>* RenderQueue::ready(SoundId sound) const {
    const auto at = static_cast<std::size_t>(sound);
    if (sound < 0 || at >= slots_.size()) {
        return nullptr;
    }
    std::lock_guard lock(mutex_);
    // The pointer stays usable after the lock is released because slots_ never changes size and
    // only discard() touches the samples of a finished slot.
    return slots_[at].state == State::done ? &slots_[at].pcm : nullptr;
}

const std::vector<std::int16_t>& RenderQueue::wait(SoundId sound) {
    static const std::vector<std::int16_t> none;
    const auto at = static_cast<std::size_t>(sound);
    if (sound < 0 || at >= slots_.size()) {
        return none;
    }
    std::unique_lock lock(mutex_);
    Slot& slot = slots_[at];
    // A queued sound is rendered here, one already rendering is waited for, and a finished one
    // falls straight through.
    if (slot.state == State::queued) {
        render_claimed(slot, lock);
    }
    done_.wait(lock, [&] { return slot.state == State::done; });
    return slot.pcm;
}

void RenderQueue::discard(SoundId sound) {
    const auto at = static_cast<std::size_t>(sound);
    std::lock_guard lock(mutex_);
    if (sound >= 0 && at < slots_.size() && slots_[at].state == State::done) {
        // Swapping with an empty vector gives the memory back, which clear() would not.
        std::vector<std::int16_t>().swap(slots_[at].pcm);
    }
}

bool RenderQueue::streamed(SoundId sound) const {
    const auto at = static_cast<std::size_t>(sound);
    return sound >= 0 && at < slots_.size() && slots_[at].def.group == group_music &&
           std::holds_alternative<synth::Score>(slots_[at].def.source);
}

float RenderQueue::scale(SoundId sound) const {
    const auto at = static_cast<std::size_t>(sound);
    std::lock_guard lock(mutex_);
    return sound >= 0 && at < slots_.size() ? slots_[at].scale : 1.0f;
}

bool RenderQueue::all_ready() const {
    std::lock_guard lock(mutex_);
    return std::all_of(slots_.begin(), slots_.end(),
                       [](const Slot& s) { return s.state == State::done; });
}

} // namespace engine
