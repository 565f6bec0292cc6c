/*
 * Runs one Bundle::Open on its own thread and publishes the outcome through an atomic flag.
 */
#include "engine/assets/BundleRequest.h"

#include "engine/assets/Bundle.h"

namespace engine {

std::shared_ptr<BundleRequest> BundleRequest::Start(std::filesystem::path file) {
  std::shared_ptr<BundleRequest> request(new BundleRequest(std::move(file)));
  BundleRequest* raw = request.get();  // the destructor joins, so raw outlives the worker
  request->m_worker = std::thread([raw] {
    raw->m_result = Bundle::Open(raw->m_file);
    // Must follow the write of m_result: this release pairs with the acquire in IsDone(), so
    // whoever sees true also sees the finished pointer.
    raw->m_done.store(true, std::memory_order_release);
  });
  return request;
}

BundleRequest::~BundleRequest() {
  if (m_worker.joinable()) m_worker.join();
}

std::shared_ptr<Bundle> BundleRequest::Result() const { return IsDone() ? m_result : nullptr; }

}  // namespace engine
