#include "engine/render/PictureDecoder.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <future>
#include <limits>
#include <mutex>
#include <utility>

#include "engine/render/Display.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteImpl.h"

namespace engine {

using Clock = std::chrono::steady_clock;

// Main thread: what is left of a frame's time for pictures. A texture costs
// about its size's worth of clearing (SDL zeroes it), learned from the ones
// made: one that would run past the deadline waits for a frame of its own,
// unless nothing was done yet this frame (a level's largest picture alone
// takes 5 ms).
struct FrameBudget {
  Clock::time_point deadline;
  bool spent = false;
  bool Allows(size_t bytes) const {
    return !spent || Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                        std::chrono::duration<double>(double(bytes) * secondsPerByte)) <=
                         deadline;
  }
  bool Over() const { return Clock::now() >= deadline; }
  // A texture of that many bytes took that long.
  void Made(size_t bytes, Clock::duration took) {
    spent = true;
    if (bytes > (size_t(1) << 16))
      secondsPerByte = 0.75 * secondsPerByte + 0.25 * std::chrono::duration<double>(took).count() / double(bytes);
  }
  static inline double secondsPerByte = 0.5e-9;
};

// The pictures one decoder decodes, shared by its workers and by the
// pictures themselves (a first draw may claim its own).
struct DecodeQueue {
  struct Job {
    Sprite::Impl* impl = nullptr;
    const std::string* name = nullptr;
    Vec2 size;
    std::promise<DecodedAhead> result;
    void* pixels = nullptr;  // the texture's memory, when it has one
    int pitch = 0;
    bool decided = false;  // whether it gets a texture is known; under mutex
    // Waiting, then taken by a worker (Started) or by a first draw that
    // would otherwise wait for the pictures before it (Claimed).
    std::atomic<int> state = kWaiting;
  };
  static constexpr int kWaiting = 0, kStarted = 1, kClaimed = 2;
  std::deque<Job> jobs;          // never moved: workers and pictures point into it
  std::atomic<size_t> next = 0;  // the next job a worker takes
  // On the software renderer a worker waits until its job's texture is made.
  bool intoTextures = false;
  uint64_t generation = 0;  // of the renderer the textures belong to
  std::mutex mutex;
  std::condition_variable targetsMade;
  size_t targeted = 0;  // main thread: the jobs before it are decided
  std::atomic<bool> stop = false;

  // Main thread: makes the textures of the jobs up to through, in order,
  // while the frame's budget allows.
  void MakeTargets(Renderer& renderer, size_t through, FrameBudget& budget);
  // Main thread: decodes a picture no worker has begun, now (into its
  // texture if it has one); true in claimed when it did.
  DecodedAhead Claim(size_t index, bool& claimed);
  void Stop();
  void Work();
};

namespace {

// Never destroyed: decoders held by other statics may outlive it at exit.
std::vector<PictureDecoder*>& LiveDecoders() {
  static auto* live = new std::vector<PictureDecoder*>;
  return *live;
}

bool IsReady(const std::shared_future<DecodedAhead>& ahead) {
  return ahead.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

// A picture whose decoder was cancelled before its turn: nothing came of it,
// though nothing failed.
bool WasSkipped(const Sprite::Impl& impl) {
  if (!IsReady(impl.ahead)) return false;
  const DecodedAhead& d = impl.ahead.get();
  return !d.surface && !d.inTexture && !impl.decodeFailed;
}

}  // namespace

void DecodeQueue::MakeTargets(Renderer& renderer, size_t through, FrameBudget& budget) {
  if (!intoTextures || stop || renderer.Generation() != generation) return;
  for (; targeted <= through && targeted < jobs.size(); ++targeted) {
    Job& job = jobs[targeted];
    if (job.state == kClaimed) continue;
    void* pixels = nullptr;
    int pitch = 0;
    if (job.impl->IsPng()) {
      const size_t bytes = size_t(job.size.x) * size_t(job.size.y) * 4;
      if (!budget.Allows(bytes)) return;
      const auto start = Clock::now();
      job.impl->target = renderer.MakeTarget(int(job.size.x), int(job.size.y), pixels, pitch);
      job.impl->targetGeneration = generation;
      budget.Made(bytes, Clock::now() - start);
    }
    {
      std::lock_guard lock(mutex);
      job.pixels = pixels;  // none: the worker decodes into a surface
      job.pitch = pitch;
      job.decided = true;
    }
    targetsMade.notify_all();
    if (budget.Over()) {
      ++targeted;
      return;
    }
  }
}

DecodedAhead DecodeQueue::Claim(size_t index, bool& claimed) {
  Job& job = jobs[index];
  int waiting = kWaiting;
  claimed = job.state.compare_exchange_strong(waiting, kClaimed);
  if (!claimed) return {};
  {
    std::lock_guard lock(mutex);
    job.decided = true;  // a worker waiting for its texture moves on
  }
  targetsMade.notify_all();
  return job.pixels ? job.impl->DecodeInto(*job.name, job.pixels, job.pitch)
                    : DecodedAhead{job.impl->Decode(*job.name)};
}

void DecodeQueue::Stop() {
  {
    std::lock_guard lock(mutex);
    stop = true;
  }
  targetsMade.notify_all();
}

void DecodeQueue::Work() {
  // Once stopped, the jobs left are answered without decoding.
  for (size_t i; (i = next.fetch_add(1)) < jobs.size();) {
    Job& job = jobs[i];
    void* pixels = nullptr;
    int pitch = 0;
    if (intoTextures) {
      std::unique_lock lock(mutex);
      targetsMade.wait(lock, [&] { return stop || job.decided; });
      pixels = job.pixels;
      pitch = job.pitch;
    }
    int waiting = kWaiting;
    if (!job.state.compare_exchange_strong(waiting, kStarted)) continue;  // a first draw decoded it
    if (stop)
      job.result.set_value({});
    else if (pixels)
      job.result.set_value(job.impl->DecodeInto(*job.name, pixels, pitch));
    else
      job.result.set_value({job.impl->Decode(*job.name)});
  }
  SDL_TLSCleanup();  // SDL keeps this thread's error text until told
}

void PictureDecoder::UploadReady(Renderer& renderer, double budgetSeconds) {
  FrameBudget budget{Clock::now() +
                     std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(budgetSeconds))};
  for (PictureDecoder* decoder : LiveDecoders()) {
    // Pictures are taken in the order they were given, which is the workers' order.
    for (size_t& next = decoder->m_nextUpload; next < decoder->m_sprites.size(); ++next) {
      const auto& sprite = decoder->m_sprites[next];
      if (!sprite || !sprite->GetImpl().ahead.valid()) continue;  // already drawn, or never decoded ahead
      if (!IsReady(sprite->GetImpl().ahead)) break;
      renderer.TextureOf(*sprite);
      budget.spent = true;
      if (budget.Over()) return;
    }
    decoder->m_queue->MakeTargets(renderer, std::numeric_limits<size_t>::max(), budget);
    if (budget.Over()) return;
  }
}

DecodedAhead PictureDecoder::Take(const Sprite& sprite) {
  Sprite::Impl& impl = sprite.GetImpl();
  if (!impl.ahead.valid()) return {};
  bool claimed = false;
  DecodedAhead decoded;
  if (impl.queue && !IsReady(impl.ahead)) decoded = impl.queue->Claim(impl.queueIndex, claimed);
  // Otherwise a worker has it in hand, or is done with it.
  if (!claimed) decoded = impl.ahead.get();
  impl.ahead = {};
  impl.queue.reset();
  return decoded;
}

void PictureDecoder::CancelAll() {
  for (PictureDecoder* decoder : LiveDecoders()) decoder->Cancel();
}

PictureDecoder::PictureDecoder(std::vector<std::shared_ptr<Sprite>> sprites)
    : m_sprites(std::move(sprites)), m_queue(std::make_shared<DecodeQueue>()) {
  LiveDecoders().push_back(this);
  const Renderer* renderer = Display::GetRenderer();
  m_queue->intoTextures = renderer && renderer->IsSoftware();
  m_queue->generation = renderer ? renderer->Generation() : 0;
  for (const auto& sprite : m_sprites) {
    if (!sprite) continue;
    Sprite::Impl& impl = sprite->GetImpl();
    const bool hasTexture = impl.texture && impl.textureGeneration == Renderer::LiveGeneration();
    if (impl.ahead.valid() && WasSkipped(impl)) {  // a cancelled decoder's; decode it here
      impl.ahead = {};
      Renderer::DestroyTexture(std::exchange(impl.target, nullptr), impl.targetGeneration);
    }
    if (hasTexture || impl.ahead.valid() || impl.decodeFailed) continue;
    impl.queue = m_queue;
    impl.queueIndex = m_queue->jobs.size();
    DecodeQueue::Job& job = m_queue->jobs.emplace_back();
    job.impl = &impl;
    job.name = &sprite->Name();
    job.size = sprite->Size();
    impl.ahead = job.result.get_future().share();
  }
  if (m_queue->jobs.empty()) return;
  // The decoders' lazy set-up is not thread-safe; do it here, once.
  IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
  const unsigned cores = std::max(2u, std::thread::hardware_concurrency());
  const size_t threads = std::min<size_t>({m_queue->jobs.size(), cores - 1, 4});
  for (size_t t = 0; t < threads; ++t) m_workers.emplace_back([queue = m_queue] { queue->Work(); });
}

PictureDecoder::~PictureDecoder() {
  std::erase(LiveDecoders(), this);
  Cancel();
}

void PictureDecoder::Cancel() {
  m_queue->Stop();
  for (std::thread& worker : m_workers)
    if (worker.joinable()) worker.join();
}

void PictureDecoder::Wait() {
  if (Renderer* renderer = Display::GetRenderer()) {
    FrameBudget unlimited{Clock::time_point::max()};
    m_queue->MakeTargets(*renderer, std::numeric_limits<size_t>::max(), unlimited);
  }
  for (std::thread& worker : m_workers)
    if (worker.joinable()) worker.join();
}

}  // namespace engine
