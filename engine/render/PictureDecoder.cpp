#include "engine/render/PictureDecoder.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <future>

#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteImpl.h"

namespace engine {
namespace {

struct Job {
  Sprite::Impl* impl;
  const std::string* name;
  std::promise<SDL_Surface*> surface;
};

// Never destroyed: decoders held by other statics may outlive it at exit.
std::vector<PictureDecoder*>& LiveDecoders() {
  static auto* live = new std::vector<PictureDecoder*>;
  return *live;
}

// A picture whose decoder was cancelled before its turn: its surface is none,
// though nothing failed.
bool WasSkipped(const Sprite::Impl& impl) {
  return impl.ahead.wait_for(std::chrono::seconds(0)) == std::future_status::ready && !impl.ahead.get() &&
         !impl.decodeFailed;
}

bool ReadyToUpload(const Sprite& sprite) {
  const Sprite::Impl& impl = sprite.GetImpl();
  return impl.ahead.valid() && impl.ahead.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

}  // namespace

void PictureDecoder::UploadReady(Renderer& renderer, double budgetSeconds) {
  const auto start = std::chrono::steady_clock::now();
  for (PictureDecoder* decoder : LiveDecoders()) {
    // Pictures go up in the order they were given, which is the workers' order.
    for (size_t& next = decoder->m_nextUpload; next < decoder->m_sprites.size(); ++next) {
      const auto& sprite = decoder->m_sprites[next];
      if (!sprite || !sprite->GetImpl().ahead.valid()) continue;  // already drawn, or never decoded ahead
      if (!ReadyToUpload(*sprite)) break;
      renderer.TextureOf(*sprite);
      if (std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() >= budgetSeconds) return;
    }
  }
}

PictureDecoder::PictureDecoder(std::vector<std::shared_ptr<Sprite>> sprites) : m_sprites(std::move(sprites)) {
  LiveDecoders().push_back(this);
  auto jobs = std::make_shared<std::vector<Job>>();
  for (const auto& sprite : m_sprites) {
    if (!sprite) continue;
    Sprite::Impl& impl = sprite->GetImpl();
    const bool hasTexture = impl.texture && impl.textureGeneration == Renderer::LiveGeneration();
    if (impl.ahead.valid() && WasSkipped(impl)) impl.ahead = {};  // a cancelled decoder's; decode it here
    if (hasTexture || impl.ahead.valid() || impl.decodeFailed) continue;
    Job& job = jobs->emplace_back(Job{&impl, &sprite->Name(), {}});
    impl.ahead = job.surface.get_future().share();
  }
  if (jobs->empty()) return;
  // The decoders' lazy set-up is not thread-safe; do it here, once.
  IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
  const unsigned cores = std::max(2u, std::thread::hardware_concurrency());
  const size_t threads = std::min<size_t>({jobs->size(), cores - 1, 4});
  auto next = std::make_shared<std::atomic<size_t>>(0);
  for (size_t t = 0; t < threads; ++t)
    m_workers.emplace_back([jobs, next, stop = m_stop] {
      // Once cancelled, the jobs left are answered without decoding.
      for (size_t i; (i = next->fetch_add(1)) < jobs->size();) {
        Job& job = (*jobs)[i];
        job.surface.set_value(stop->load() ? nullptr : job.impl->Decode(*job.name));
      }
      SDL_TLSCleanup();  // SDL keeps this thread's error text until told
    });
}

PictureDecoder::~PictureDecoder() {
  std::erase(LiveDecoders(), this);
  Cancel();
}

void PictureDecoder::Cancel() {
  m_stop->store(true);
  Wait();
}

void PictureDecoder::Wait() {
  for (std::thread& worker : m_workers)
    if (worker.joinable()) worker.join();
}

}  // namespace engine
