#pragma once
// Opens a bundle on a worker thread. The main thread polls IsDone() (once a
// frame); after that Result() is the bundle, or nullptr when the file was
// missing or damaged (the open logged why).
#include <atomic>
#include <filesystem>
#include <memory>
#include <thread>

namespace engine {

class Bundle;

class BundleRequest {
 public:
  static std::shared_ptr<BundleRequest> Start(std::filesystem::path file);
  ~BundleRequest();  // waits for the worker
  BundleRequest(const BundleRequest&) = delete;
  BundleRequest& operator=(const BundleRequest&) = delete;

  bool IsDone() const { return m_done.load(std::memory_order_acquire); }
  float Progress() const { return IsDone() ? 1.0f : 0.0f; }
  // nullptr until done.
  std::shared_ptr<Bundle> Result() const;
  const std::filesystem::path& File() const { return m_file; }

 private:
  explicit BundleRequest(std::filesystem::path file) : m_file(std::move(file)) {}
  std::filesystem::path m_file;
  std::shared_ptr<Bundle> m_result;  // written by the worker before m_done
  std::atomic<bool> m_done{false};
  std::thread m_worker;
};

}  // namespace engine
