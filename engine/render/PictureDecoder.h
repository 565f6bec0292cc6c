#pragma once
// Decodes pictures on worker threads before they are first drawn, and the
// display uploads the decoded ones a few at a time in the frames before they
// show, so a level's first frame has neither to do. The first draw of a
// picture still being decoded waits for it; pictures already decoded or
// drawn are skipped.
#include <atomic>
#include <memory>
#include <thread>
#include <vector>

namespace engine {

class Renderer;
class Sprite;

class PictureDecoder {
 public:
  explicit PictureDecoder(std::vector<std::shared_ptr<Sprite>> sprites);
  // Cancels; the decoded surfaces stay with their sprites.
  ~PictureDecoder();
  PictureDecoder(const PictureDecoder&) = delete;
  PictureDecoder& operator=(const PictureDecoder&) = delete;

  // The pictures this decoder keeps alive (all it was given).
  const std::vector<std::shared_ptr<Sprite>>& Sprites() const { return m_sprites; }
  void Wait();
  // Stops decoding: the pictures being decoded finish, the rest are left to
  // their first draw (or to a later decoder given them). Returns once the
  // workers have stopped, so a level changed in a hurry costs no long frame.
  void Cancel();

  // Uploads decoded pictures of every live decoder until budgetSeconds have
  // passed (the display calls it before drawing a frame).
  static void UploadReady(Renderer& renderer, double budgetSeconds);

 private:
  std::vector<std::shared_ptr<Sprite>> m_sprites;
  std::vector<std::thread> m_workers;
  size_t m_nextUpload = 0;  // m_sprites before it are uploaded
  std::shared_ptr<std::atomic<bool>> m_stop = std::make_shared<std::atomic<bool>>(false);
};

}  // namespace engine
