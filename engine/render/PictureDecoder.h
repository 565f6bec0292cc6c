#pragma once
// Decodes pictures on worker threads before they are first drawn, and the
// display takes the decoded ones a few at a time in the frames before they
// show, so a level's first frame has neither to do. On SDL's software
// renderer a picture is decoded straight into its texture, made for it on
// the main thread beforehand, so it never exists twice; elsewhere it is
// decoded into a surface that is uploaded. The first draw of a picture still
// being decoded waits for it; pictures already decoded or drawn are skipped.
#include <memory>
#include <thread>
#include <vector>

namespace engine {

class Renderer;
class Sprite;
struct DecodeQueue;
struct DecodedAhead;

class PictureDecoder {
 public:
  explicit PictureDecoder(std::vector<std::shared_ptr<Sprite>> sprites);
  // Cancels; the decoded pictures stay with their sprites.
  ~PictureDecoder();
  PictureDecoder(const PictureDecoder&) = delete;
  PictureDecoder& operator=(const PictureDecoder&) = delete;

  // Waits for every picture (making the textures they decode into).
  void Wait();
  // Stops decoding: the pictures being decoded finish, the rest are left to
  // their first draw (or to a later decoder given them). Returns once the
  // workers have stopped, so a level changed in a hurry costs no long frame.
  void Cancel();

  // Takes decoded pictures of every live decoder, and makes the textures the
  // next ones decode into, until budgetSeconds have passed (the display
  // calls it before drawing a frame).
  static void UploadReady(Renderer& renderer, double budgetSeconds);
  // The sprite's picture decoded ahead, waited for if a worker has begun it,
  // else decoded at once (into its texture if one was made for it): a
  // surface to upload, its own texture filled, or neither (failed, or
  // cancelled: decode it now).
  static DecodedAhead Take(const Sprite& sprite);
  // Every live decoder stops before the renderer whose textures its workers
  // write goes.
  static void CancelAll();

 private:
  std::vector<std::shared_ptr<Sprite>> m_sprites;
  std::shared_ptr<DecodeQueue> m_queue;
  std::vector<std::thread> m_workers;
  size_t m_nextUpload = 0;  // m_sprites before it are taken
};

}  // namespace engine
