#pragma once

#include <SDL.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/backend/sdl/sprite_cache.h"
#include "platform/backend/sdl/text_cache.h"
#include "platform/core/math.h"
#include "platform/ui/fill_geometry.h"

namespace engine {
class Runtime;
class Camera;
class Object;
class Image;
class Text;
class ParticleEffect;
class World;
struct Sprite;
}  // namespace engine

namespace engine::sdl {

// Draws a runtime's world with an SDL_Renderer of any size: every active object in hierarchy
// order (parents first, later siblings in front), each Image, Text and particle system placed by
// its object's world position, rotation and scale through the camera (10 world units tall,
// centred). A frame first collects what to draw, rasterising the sprites and lines of text that
// are missing, then submits it. Sprites are packed into atlas pages and drawn as triangles, so
// that every run of pictures, fills and particles from one page, in drawing order, goes to SDL
// as one call; lines of text go as rectangles of their own between them. The software renderer
// keeps a texture a sprite and draws whole pictures as rectangles, which it blits exactly.
class WorldRenderer {
 public:
  // The cream of the kitchen walls, behind everything.
  static constexpr SDL_Color kBackground{0xFF, 0xF6, 0xE6, 0xFF};

  // Null (with `error`) if the font cannot be opened.
  static std::unique_ptr<WorldRenderer> Create(SDL_Renderer* renderer, std::string* error);

  // Sets the camera to the renderer's output size, clears it and draws the world. The caller
  // presents.
  void Draw(Runtime& runtime);
  // The two halves of Draw.
  void Collect(Runtime& runtime);
  void Submit();

  struct SpriteUse {
    const Sprite* sprite;
    int bucket;
  };
  // The sprites that Collect requests for `world` seen through `camera`, with their buckets, in
  // drawing order (repeats included), so that they can be rasterised before there is a window.
  static std::vector<SpriteUse> SpritesToDraw(const World& world, const Camera& camera);

  // Whether turned pictures go as triangles rather than rotated rectangles; the software
  // renderer's default, as its rotated rectangles are slow. Both look the same.
  void SetTurnedAsTriangles(bool triangles) { turned_as_triangles_ = triangles; }
  // Whether sprites share atlas pages and go in runs (the default but on the software renderer).
  // Off, each sprite has a texture of its own and each whole picture is one rotated rectangle:
  // the same picture, one call a picture. Changing it forgets the rasterised sprites.
  void SetBatched(bool batched);

  // Draws only this object and its children from now on (null: the whole world again), for a
  // picture of one thing alone.
  void SetSubject(const Object* subject) { subject_ = subject; }

  SpriteCache& sprites() { return *sprites_; }
  TextCache& texts() { return *texts_; }
  // Draw calls that the last Submit made.
  int LastBatchCount() const { return last_batches_; }

 private:
  // An object's world placement, applied to points of its local space.
  struct Placement {
    Vec2 position;
    float degrees = 0;
    float cos = 1, sin = 0;
    Vec2 scale{1, 1};
    Vec2 Apply(Vec2 local) const;
  };
  struct Item {
    SpriteCache::Entry* sprite = nullptr;  // the texture comes from here once prepared
    const Sprite* asset = nullptr;         // the sprite that entry draws
    SDL_Texture* texture = nullptr;        // or is known at once (text)
    bool textured = false;
    bool whole = false;  // a whole picture: its corners read the sprite's corners
    // Triangles: a range of vertices_. A rectangle otherwise: where, turned and flipped how.
    bool triangles = false;
    std::size_t first = 0, count = 0;
    SDL_FRect rect{};
    double angle = 0;  // degrees clockwise on screen, about the rectangle's centre
    SDL_RendererFlip flip = SDL_FLIP_NONE;
    SDL_Color tint{255, 255, 255, 255};
  };

  WorldRenderer(SDL_Renderer* renderer, std::unique_ptr<TextCache> texts);
  static Placement PlacementOf(const Object& object);
  // Calls visit(component, placement) for every Image, Text and ParticleEffect a frame draws, in
  // drawing order.
  template <class Visit>
  static void ForEachDrawn(const World& world, Visit&& visit, const Object* subject = nullptr);
  // The bucket an image's or a particle effect's sprite is drawn at; none if it has no sprite or
  // draws nothing.
  static std::optional<int> ImageBucket(const Image& image, const Placement& placement,
                                        const Camera& camera);
  static float ParticleScale(const ParticleEffect& effect, const Placement& placement);
  static std::optional<int> ParticleBucket(const ParticleEffect& effect, const Placement& placement,
                                           const Camera& camera);
  void AddImage(const Image& image, const Placement& placement, const Camera& camera);
  void AddText(const Text& text, const Placement& placement, const Camera& camera);
  void AddParticles(const ParticleEffect& effect, const Placement& placement, const Camera& camera);
  void AddTriangles(const std::vector<FillVertex>& local, const Placement& placement,
                    const Camera& camera, Color color, Item item);
  // A textured rectangle of local space, `centre` and `size` in the object's units.
  void AddRect(Vec2 centre, Vec2 size, const Placement& placement, const Camera& camera,
               Color color, Item item);
  // The same, on the software renderer, for one far larger than the output: only the part that
  // shows, as triangles.
  void AddCutRect(Vec2 centre, Vec2 size, const Placement& placement, const Camera& camera,
                  Color color, Item item);
  // Fits the prepared sprites' triangles to their textures: whole pictures shrink to the part
  // of their raster that can show, and texture coordinates move into atlas pages.
  void FitToTextures();
  // Whether every pixel the item draws is opaque, so that blending changes nothing.
  bool IsOpaque(const Item& item) const;
  void SubmitRect(const Item& item, SDL_Texture* texture);
  // Appends one triangle, in pieces where the software renderer needs them.
  void AddTriangle(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c,
                   int texture_extent, bool quarter_turn);
  // Whether a shape this many pixels across must be cut to the output before it is drawn.
  bool FarBeyondOutput(float width, float height, const Camera& camera) const;
  // The larger side of the item's texture in texels; 0 if it has none.
  int TextureExtent(const Item& item) const;

  SDL_Renderer* renderer_;
  bool software_ = false;
  bool turned_as_triangles_ = false;
  bool batched_ = false;
  std::unique_ptr<SpriteCache> sprites_;
  std::unique_ptr<TextCache> texts_;
  std::vector<Item> items_;
  std::vector<SDL_Vertex> vertices_;
  std::vector<FillVertex> scratch_;
  int last_batches_ = 0;
  const Object* subject_ = nullptr;
};

}  // namespace engine::sdl
