#include "platform/backend/sdl/sdl_renderer.h"

#include <algorithm>
#include <cmath>

#include "platform/backend/sdl/screen_clip.h"
#include "platform/core/object.h"
#include "platform/fx/particle_effect.h"
#include "platform/runtime/runtime.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace engine::sdl {
namespace {

// Products that SDL's software rasteriser keeps in an int (see AddTriangle), with room to spare.
constexpr double kSoftwareTexelLimit = 1 << 30;

Uint8 Channel(float value) {
  return static_cast<Uint8>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255));
}

SDL_Color ToSdl(Color c) { return {Channel(c.r), Channel(c.g), Channel(c.b), Channel(c.a)}; }

bool IsUpright(float degrees) {
  const float turn = std::fmod(std::abs(degrees), 360.0f);
  return turn < 1e-3f || turn > 360.0f - 1e-3f;
}

// A quarter or three-quarter turn: the picture's rows run up or down the screen.
bool IsQuarterTurn(float degrees) {
  return std::abs(std::fmod(std::abs(degrees), 180.0f) - 90) < 1e-3f;
}

// SDL's software renderer takes two triangles that make an exactly upright rectangle for a
// plain copy of the texture, which loses a quarter turn; moving one corner by this much (far
// below what its rasteriser can see) keeps them triangles.
constexpr float kSoftwareNudge = 1.0f / 64;

template <class... F>
struct Overloaded : F... {
  using F::operator()...;
};
// C++20 deduces this by itself; clang 14 (clang-tidy's, and the web build's) does not yet.
template <class... F>
Overloaded(F...) -> Overloaded<F...>;

float ParticleAspect(const Sprite& sprite) {
  return sprite.width_px > 0 ? sprite.height_px / sprite.width_px : 1.0f;
}

bool IsWithin(const Object& object, const Object& root) {
  for (const Object* o = &object; o; o = o->Parent()) {
    if (o == &root) return true;
  }
  return false;
}

}  // namespace

// Particles in the effect's own space take its scale and turn with it.
float WorldRenderer::ParticleScale(const ParticleEffect& effect, const Placement& placement) {
  if (effect.WorldSpace()) return 1;
  return (std::abs(placement.scale.x) + std::abs(placement.scale.y)) / 2;
}

Vec2 WorldRenderer::Placement::Apply(Vec2 local) const {
  const float x = local.x * scale.x, y = local.y * scale.y;
  return {position.x + cos * x - sin * y, position.y + sin * x + cos * y};
}

std::unique_ptr<WorldRenderer> WorldRenderer::Create(SDL_Renderer* renderer, std::string* error) {
  std::unique_ptr<TextCache> texts = TextCache::Open(renderer, error);
  if (!texts) return nullptr;
  return std::unique_ptr<WorldRenderer>(new WorldRenderer(renderer, std::move(texts)));
}

WorldRenderer::WorldRenderer(SDL_Renderer* renderer, std::unique_ptr<TextCache> texts)
    : renderer_(renderer), texts_(std::move(texts)) {
  SDL_RendererInfo info;
  software_ = SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
  turned_as_triangles_ = software_;
  // The software renderer's rectangles are exact blits and its calls cost little beside its
  // pixels; a GPU renderer pays for every call.
  batched_ = !software_;
  sprites_ = std::make_unique<SpriteCache>(renderer_, batched_);
}

void WorldRenderer::SetBatched(bool batched) {
  if (batched == batched_) return;
  batched_ = batched;
  items_.clear();
  sprites_ = std::make_unique<SpriteCache>(renderer_, batched_);
}

void WorldRenderer::Draw(Runtime& runtime) {
  Collect(runtime);
  Submit();
}

WorldRenderer::Placement WorldRenderer::PlacementOf(const Object& object) {
  const Transform& t = object.transform();
  const Vec3 position = t.Position();
  const Vec3 scale = t.LossyScale();
  const float degrees = t.Rotation();
  const float radians = degrees * kDegToRad;
  return {
      {position.x, position.y}, degrees, std::cos(radians), std::sin(radians), {scale.x, scale.y}};
}

template <class Visit>
void WorldRenderer::ForEachDrawn(const World& world, Visit&& visit, const Object* subject) {
  world.ForEachObject([&](const Object& object) {
    if (!object.ActiveInHierarchy()) return;
    if (subject && !IsWithin(object, *subject)) return;
    bool placed = false;
    Placement placement;
    for (const auto& component : object.Components()) {
      if (!component->IsAlive() || !component->Enabled()) continue;
      const Image* image = dynamic_cast<const Image*>(component.get());
      const Text* text = image ? nullptr : dynamic_cast<const Text*>(component.get());
      const ParticleEffect* particles =
          image || text ? nullptr : dynamic_cast<const ParticleEffect*>(component.get());
      if (!image && !text && !particles) continue;
      if (!placed) {
        placement = PlacementOf(object);
        placed = true;
      }
      if (image) visit(*image, placement);
      if (text) visit(*text, placement);
      if (particles) visit(*particles, placement);
    }
  });
}

void WorldRenderer::Collect(Runtime& runtime) {
  int width = 0, height = 0;
  SDL_GetRendererOutputSize(renderer_, &width, &height);
  Camera& camera = runtime.camera();
  camera.SetViewport(width, height);
  items_.clear();
  vertices_.clear();
  sprites_->BeginFrame();

  ForEachDrawn(runtime.world(),
               Overloaded{[&](const Image& image, const Placement& placement) {
                            AddImage(image, placement, camera);
                          },
                          [&](const Text& text, const Placement& placement) {
                            AddText(text, placement, camera);
                          },
                          [&](const ParticleEffect& effect, const Placement& placement) {
                            AddParticles(effect, placement, camera);
                          }},
               subject_);

  AppServices& app = runtime.app();
  sprites_->Prepare([&app](const std::string& line) { app.Log(line); });
  // A picture still being drawn shows at another size meanwhile, if the cache has one.
  for (Item& item : items_) {
    if (item.sprite && !item.sprite->texture && item.asset) {
      if (SpriteCache::Entry* stand_in = sprites_->StandIn(*item.asset, *item.sprite))
        item.sprite = stand_in;
    }
  }
  FitToTextures();
}

namespace {

// A point of a triangle's plane, named by where it reads the texture.
struct UvToScreen {
  SDL_FPoint origin, along_u, along_v;  // the screen point at (0, 0), and per unit of u and v

  static std::optional<UvToScreen> Of(const SDL_Vertex& a, const SDL_Vertex& b,
                                      const SDL_Vertex& c) {
    const float du1 = b.tex_coord.x - a.tex_coord.x, dv1 = b.tex_coord.y - a.tex_coord.y;
    const float du2 = c.tex_coord.x - a.tex_coord.x, dv2 = c.tex_coord.y - a.tex_coord.y;
    const float det = du1 * dv2 - du2 * dv1;
    if (std::abs(det) < 1e-6f) return std::nullopt;
    const SDL_FPoint e1{b.position.x - a.position.x, b.position.y - a.position.y};
    const SDL_FPoint e2{c.position.x - a.position.x, c.position.y - a.position.y};
    UvToScreen m;
    m.along_u = {(e1.x * dv2 - e2.x * dv1) / det, (e1.y * dv2 - e2.y * dv1) / det};
    m.along_v = {(e2.x * du1 - e1.x * du2) / det, (e2.y * du1 - e1.y * du2) / det};
    m.origin = {a.position.x - a.tex_coord.x * m.along_u.x - a.tex_coord.y * m.along_v.x,
                a.position.y - a.tex_coord.x * m.along_u.y - a.tex_coord.y * m.along_v.y};
    return m;
  }
  SDL_FPoint At(SDL_FPoint uv) const {
    return {origin.x + uv.x * along_u.x + uv.y * along_v.x,
            origin.y + uv.x * along_u.y + uv.y * along_v.y};
  }
};

}  // namespace

void WorldRenderer::FitToTextures() {
  for (Item& item : items_) {
    if (!item.triangles || !item.sprite || !item.sprite->texture) continue;
    const SpriteCache::Entry& entry = *item.sprite;
    SDL_Vertex* first = vertices_.data() + item.first;
    SDL_Vertex* end = first + item.count;
    // Transparent margins cost a GPU renderer as much as the picture; only batched pictures
    // shrink, so that the reference keeps drawing every pixel.
    const SDL_Rect& visible = entry.visible;
    if (batched_ && item.whole && item.count >= 3 &&
        (visible.w < entry.width || visible.h < entry.height)) {
      if (visible.w == 0 || visible.h == 0) {
        // Nothing shows: triangles of no area keep the run whole and draw nothing.
        for (SDL_Vertex* v = first; v != end; ++v) v->position = first->position;
        continue;
      }
      if (const auto plane = UvToScreen::Of(first[0], first[1], first[2])) {
        const float u0 = static_cast<float>(visible.x) / entry.width;
        const float u1 = static_cast<float>(visible.x + visible.w) / entry.width;
        const float v0 = static_cast<float>(visible.y) / entry.height;
        const float v1 = static_cast<float>(visible.y + visible.h) / entry.height;
        for (SDL_Vertex* v = first; v != end; ++v) {
          v->tex_coord = {std::clamp(v->tex_coord.x, u0, u1), std::clamp(v->tex_coord.y, v0, v1)};
          v->position = plane->At(v->tex_coord);
        }
      }
    }
    const SDL_Rect& source = entry.source;
    if (source.x == 0 && source.y == 0 && source.w == entry.texture_width &&
        source.h == entry.texture_height)
      continue;
    const float width = static_cast<float>(entry.texture_width);
    const float height = static_cast<float>(entry.texture_height);
    for (SDL_Vertex* v = first; v != end; ++v) {
      SDL_FPoint& uv = v->tex_coord;
      uv = {(source.x + uv.x * source.w) / width, (source.y + uv.y * source.h) / height};
    }
  }
}

bool WorldRenderer::IsOpaque(const Item& item) const {
  if (!item.triangles || !item.sprite || !item.sprite->opaque) return false;
  for (std::size_t i = item.first; i < item.first + item.count; ++i) {
    if (vertices_[i].color.a != 255) return false;
  }
  return true;
}

std::vector<WorldRenderer::SpriteUse> WorldRenderer::SpritesToDraw(const World& world,
                                                                   const Camera& camera) {
  std::vector<SpriteUse> uses;
  ForEachDrawn(world, Overloaded{[&](const Image& image, const Placement& placement) {
                                   if (auto bucket = ImageBucket(image, placement, camera))
                                     uses.push_back({image.GetSprite(), *bucket});
                                 },
                                 [](const Text&, const Placement&) {},
                                 [&](const ParticleEffect& effect, const Placement& placement) {
                                   if (auto bucket = ParticleBucket(effect, placement, camera))
                                     uses.push_back({effect.GetSprite(), *bucket});
                                 }});
  return uses;
}

std::optional<int> WorldRenderer::ImageBucket(const Image& image, const Placement& placement,
                                              const Camera& camera) {
  const Sprite* sprite = image.GetSprite();
  const Vec2 size = image.Size();
  if (!sprite || image.GetColor().a <= 0 || size.x == 0 || size.y == 0) return std::nullopt;
  const float ppu = camera.PixelsPerUnit();
  const float screen_w = std::abs(size.x * placement.scale.x) * ppu;
  const float screen_h = std::abs(size.y * placement.scale.y) * ppu;
  if (screen_w < 0.01f || screen_h < 0.01f) return std::nullopt;
  return SpriteCache::BucketFor(*sprite, screen_w, screen_h);
}

void WorldRenderer::AddImage(const Image& image, const Placement& placement, const Camera& camera) {
  const Color color = image.GetColor();
  const Vec2 size = image.Size();
  if (color.a <= 0 || size.x == 0 || size.y == 0) return;
  Item item;
  const Sprite* sprite = image.GetSprite();
  if (sprite) {
    const std::optional<int> bucket = ImageBucket(image, placement, camera);
    if (!bucket) return;
    item.sprite = sprites_->Request(*sprite, *bucket);
    if (!item.sprite) return;
    item.asset = sprite;
    item.textured = true;
  }
  const bool whole = image.GetFillMethod() == FillMethod::kNone || image.FillAmount() >= 1;
  if (sprite && whole) {
    item.whole = true;
    AddRect({0, 0}, size, placement, camera, color, item);
    return;
  }
  image.BuildTriangles(scratch_);
  AddTriangles(scratch_, placement, camera, color, item);
}

void WorldRenderer::AddText(const Text& text, const Placement& placement, const Camera& camera) {
  const Color color = text.GetColor();
  if (color.a <= 0 || text.GetText().empty() || text.FontSize() <= 0) return;
  const float scale = std::max(std::abs(placement.scale.x), std::abs(placement.scale.y));
  const int pixel_size =
      static_cast<int>(std::lround(text.FontSize() * scale * camera.PixelsPerUnit()));
  if (pixel_size < 1) return;
  const TextCache::Line& line = texts_->Get(text.GetText(), pixel_size, text.Bold());
  if (!line.texture) return;
  // Local units per raster pixel: the line keeps its shape at any pixel size.
  const float unit = text.FontSize() / pixel_size;
  const float w = line.width * unit, h = line.height * unit;
  float centre_x = 0;
  if (text.Alignment() == TextAlignment::kLeft) centre_x = w / 2;
  if (text.Alignment() == TextAlignment::kRight) centre_x = -w / 2;
  Item item;
  item.texture = line.texture;
  item.textured = true;
  AddRect({centre_x, 0}, {w, h}, placement, camera, color, item);
  // Upright text lands on whole pixels, so its glyphs stay as sharp as they were rasterised.
  Item& added = items_.back();
  if (!added.triangles && added.angle == 0 && added.flip == SDL_FLIP_NONE) {
    added.rect.x = std::round(added.rect.x);
    added.rect.y = std::round(added.rect.y);
  }
}

void WorldRenderer::AddRect(Vec2 centre, Vec2 size, const Placement& placement,
                            const Camera& camera, Color color, Item item) {
  const float ppu = camera.PixelsPerUnit();
  const float w = std::abs(size.x * placement.scale.x) * ppu;
  const float h = std::abs(size.y * placement.scale.y) * ppu;
  // SDL's software renderer turns a rectangle by making a rotated copy of the texture on every
  // call; its triangles are far cheaper.
  // Quarter turns stay rectangles, which SDL turns exactly and quickly.
  if (FarBeyondOutput(w, h, camera)) {
    AddCutRect(centre, size, placement, camera, color, item);
    return;
  }
  const bool turned = !IsUpright(placement.degrees) && !IsQuarterTurn(placement.degrees);
  // A sprite in a run goes as the two triangles of its rectangle, whatever its turn.
  if ((batched_ && item.sprite) || (turned_as_triangles_ && turned)) {
    scratch_.clear();
    BuildFillTriangles(FillMethod::kNone, 1, false,
                       {centre.x - size.x / 2, centre.y - size.y / 2, centre.x + size.x / 2,
                        centre.y + size.y / 2},
                       scratch_);
    AddTriangles(scratch_, placement, camera, color, item);
    return;
  }
  const Vec2 world = placement.Apply(centre);
  const Vec2 screen = camera.WorldToScreen({world.x, world.y, 0});
  item.rect = {screen.x - w / 2, screen.y - h / 2, w, h};
  // Counter-clockwise in the world (y up) is clockwise-negative on the screen (y down).
  item.angle = IsUpright(placement.degrees) ? 0.0 : -static_cast<double>(placement.degrees);
  int flip = SDL_FLIP_NONE;
  if (size.x * placement.scale.x < 0) flip |= SDL_FLIP_HORIZONTAL;
  if (size.y * placement.scale.y < 0) flip |= SDL_FLIP_VERTICAL;
  item.flip = static_cast<SDL_RendererFlip>(flip);
  item.tint = ToSdl(color);
  items_.push_back(item);
}

std::optional<int> WorldRenderer::ParticleBucket(const ParticleEffect& effect,
                                                 const Placement& placement, const Camera& camera) {
  const Sprite* sprite = effect.GetSprite();
  const std::vector<Particle>& live = effect.Particles();
  if (!sprite || live.empty()) return std::nullopt;
  // One texture for the whole effect, at the size of its largest particle.
  float largest = 0;
  for (const Particle& p : live) largest = std::max(largest, std::abs(p.size));
  const float screen_w = largest * ParticleScale(effect, placement) * camera.PixelsPerUnit();
  if (screen_w < 0.01f) return std::nullopt;
  return SpriteCache::BucketFor(*sprite, screen_w, screen_w * ParticleAspect(*sprite));
}

void WorldRenderer::AddParticles(const ParticleEffect& effect, const Placement& placement,
                                 const Camera& camera) {
  const std::vector<Particle>& live = effect.Particles();
  if (live.empty()) return;
  const Sprite* sprite = effect.GetSprite();
  const bool local = !effect.WorldSpace();
  const float scale = ParticleScale(effect, placement);
  const float turn = local ? placement.degrees : 0;
  const float aspect = sprite ? ParticleAspect(*sprite) : 1.0f;
  Item item;
  if (sprite) {
    const std::optional<int> bucket = ParticleBucket(effect, placement, camera);
    if (!bucket) return;
    item.sprite = sprites_->Request(*sprite, *bucket);
    if (!item.sprite) return;
    item.asset = sprite;
    item.textured = true;
  }
  item.triangles = true;
  item.first = vertices_.size();
  const int extent = TextureExtent(item);
  for (const Particle& p : live) {
    if (p.color.a <= 0 || p.size == 0) continue;
    const Vec2 centre = local ? placement.Apply(p.position) : p.position;
    const float radians = (p.rotation + turn) * kDegToRad;
    const float c = std::cos(radians), s = std::sin(radians);
    const float hw = p.size * scale * p.flip / 2, hh = p.size * scale * aspect / 2;
    const SDL_Color tint = ToSdl(p.color);
    auto corner = [&](float x, float y, float u, float v) {
      const Vec2 screen =
          camera.WorldToScreen({centre.x + c * x - s * y, centre.y + s * x + c * y, 0});
      return SDL_Vertex{{screen.x, screen.y}, tint, {u, v}};
    };
    const SDL_Vertex bottom_left = corner(-hw, -hh, 0, 1), bottom_right = corner(hw, -hh, 1, 1);
    const SDL_Vertex top_right = corner(hw, hh, 1, 0), top_left = corner(-hw, hh, 0, 0);
    const bool quarter_turn = IsQuarterTurn(p.rotation + turn);
    AddTriangle(bottom_left, bottom_right, top_right, extent, quarter_turn);
    AddTriangle(bottom_left, top_right, top_left, extent, quarter_turn);
  }
  item.count = vertices_.size() - item.first;
  if (item.count > 0) items_.push_back(item);
}

void WorldRenderer::AddTriangles(const std::vector<FillVertex>& local, const Placement& placement,
                                 const Camera& camera, Color color, Item item) {
  if (local.empty()) return;
  const SDL_Color tint = ToSdl(color);
  item.triangles = true;
  item.first = vertices_.size();
  const int extent = TextureExtent(item);
  const bool quarter_turn = IsQuarterTurn(placement.degrees);
  for (std::size_t i = 0; i + 2 < local.size(); i += 3) {
    SDL_Vertex corners[3];
    for (int k = 0; k < 3; ++k) {
      const FillVertex& v = local[i + k];
      const Vec2 world = placement.Apply(v.position);
      const Vec2 screen = camera.WorldToScreen({world.x, world.y, 0});
      corners[k] = {{screen.x, screen.y}, tint, {v.uv.x, v.uv.y}};
    }
    const auto [low_x, high_x] =
        std::minmax({corners[0].position.x, corners[1].position.x, corners[2].position.x});
    const auto [low_y, high_y] =
        std::minmax({corners[0].position.y, corners[1].position.y, corners[2].position.y});
    if (!FarBeyondOutput(high_x - low_x, high_y - low_y, camera)) {
      AddTriangle(corners[0], corners[1], corners[2], extent, quarter_turn);
      continue;
    }
    // A pixel of margin keeps the cut edges off the screen.
    const SDL_FRect output{-1, -1, camera.ViewportWidth() + 2.0f, camera.ViewportHeight() + 2.0f};
    const std::vector<SDL_Vertex> shown = ClipToRect({corners[0], corners[1], corners[2]}, output);
    for (std::size_t k = 1; k + 1 < shown.size(); ++k)
      AddTriangle(shown[0], shown[k], shown[k + 1], extent, quarter_turn);
  }
  item.count = vertices_.size() - item.first;
  if (item.count > 0) items_.push_back(item);
}

void WorldRenderer::AddCutRect(Vec2 centre, Vec2 size, const Placement& placement,
                               const Camera& camera, Color color, Item item) {
  // The rectangle's texture coordinates (u, v) map to the screen as o + u * du + v * dv.
  const float left = centre.x - size.x / 2, top = centre.y + size.y / 2;
  auto local = [&](float u, float v) { return Vec2{left + u * size.x, top - v * size.y}; };
  auto screen = [&](float u, float v) {
    const Vec2 world = placement.Apply(local(u, v));
    return camera.WorldToScreen({world.x, world.y, 0});
  };
  const Vec2 o = screen(0, 0), x = screen(1, 0), y = screen(0, 1);
  const Vec2 du{x.x - o.x, x.y - o.y}, dv{y.x - o.x, y.y - o.y};
  const float det = du.x * dv.y - du.y * dv.x;
  if (!(std::abs(det) > 0)) return;
  // The texture coordinates of the output's corners bound the part that shows.
  const float width = camera.ViewportWidth() + 1.0f, height = camera.ViewportHeight() + 1.0f;
  float u0 = 1, u1 = 0, v0 = 1, v1 = 0;
  for (const Vec2 corner : {Vec2{-1, -1}, Vec2{width, -1}, Vec2{width, height}, Vec2{-1, height}}) {
    const float rx = corner.x - o.x, ry = corner.y - o.y;
    const float u = (rx * dv.y - ry * dv.x) / det, v = (du.x * ry - du.y * rx) / det;
    u0 = std::min(u0, u);
    u1 = std::max(u1, u);
    v0 = std::min(v0, v);
    v1 = std::max(v1, v);
  }
  u0 = std::max(u0, 0.0f);
  u1 = std::min(u1, 1.0f);
  v0 = std::max(v0, 0.0f);
  v1 = std::min(v1, 1.0f);
  if (!(u0 < u1 && v0 < v1)) return;
  // A grid of cells a few hundred pixels across, which share their corners exactly, so that no
  // seam shows between them and none is large enough to be cut again.
  constexpr float kCellPixels = 256;
  auto cells = [&](float span, Vec2 axis) {
    const float pixels = span * std::hypot(axis.x, axis.y);
    return std::clamp(static_cast<int>(std::ceil(pixels / kCellPixels)), 1, 64);
  };
  const int nu = cells(u1 - u0, du), nv = cells(v1 - v0, dv);
  auto at = [](float from, float to, int i, int n) { return from + (to - from) * i / n; };
  scratch_.clear();
  for (int j = 0; j < nv; ++j) {
    for (int i = 0; i < nu; ++i) {
      const float ua = at(u0, u1, i, nu), ub = at(u0, u1, i + 1, nu);
      const float va = at(v0, v1, j, nv), vb = at(v0, v1, j + 1, nv);
      for (const auto& [u, v] : {std::pair{ua, vb}, std::pair{ub, vb}, std::pair{ub, va},
                                 std::pair{ua, vb}, std::pair{ub, va}, std::pair{ua, va}})
        scratch_.push_back({local(u, v), {u, v}});
    }
  }
  AddTriangles(scratch_, placement, camera, color, item);
}

// SDL's software renderer copies a rectangle through a scratch picture of its whole size, and
// walks a triangle's whole extent: a picture many screens large would take gigabytes and
// minutes. Such a picture is drawn as triangles cut to the output instead.
bool WorldRenderer::FarBeyondOutput(float width, float height, const Camera& camera) const {
  if (!software_) return false;
  const float limit = 2.0f * std::max(camera.ViewportWidth(), camera.ViewportHeight());
  return width > limit || height > limit;
}

int WorldRenderer::TextureExtent(const Item& item) const {
  if (!item.textured) return 0;
  if (item.sprite) return std::max(item.sprite->width, item.sprite->height);
  int w = 0, h = 0;
  SDL_QueryTexture(item.texture, nullptr, nullptr, &w, &h);
  return std::max(w, h);
}

void WorldRenderer::AddTriangle(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c,
                                int texture_extent, bool quarter_turn) {
  // SDL's software rasteriser interpolates texture coordinates in 32 bits, as the doubled
  // area (in half pixels) times the texel; past that it reads from the wrong place. Halving
  // the triangle's sides keeps every product in range and changes nothing on screen.
  if (software_ && texture_extent > 0) {
    const double area = std::abs((b.position.x - a.position.x) * (c.position.y - a.position.y) -
                                 (b.position.y - a.position.y) * (c.position.x - a.position.x));
    if (area * 4 * texture_extent > kSoftwareTexelLimit) {
      auto mid = [](const SDL_Vertex& p, const SDL_Vertex& q) {
        return SDL_Vertex{
            {(p.position.x + q.position.x) / 2, (p.position.y + q.position.y) / 2},
            p.color,
            {(p.tex_coord.x + q.tex_coord.x) / 2, (p.tex_coord.y + q.tex_coord.y) / 2}};
      };
      const SDL_Vertex ab = mid(a, b), bc = mid(b, c), ca = mid(c, a);
      AddTriangle(a, ab, ca, texture_extent, quarter_turn);
      AddTriangle(ab, b, bc, texture_extent, quarter_turn);
      AddTriangle(ca, bc, c, texture_extent, quarter_turn);
      AddTriangle(ab, bc, ca, texture_extent, quarter_turn);
      return;
    }
  }
  vertices_.push_back(a);
  if (software_ && texture_extent > 0 && quarter_turn)
    vertices_.back().position.x += kSoftwareNudge;
  vertices_.push_back(b);
  vertices_.push_back(c);
}

void WorldRenderer::Submit() {
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  SDL_SetRenderDrawColor(renderer_, kBackground.r, kBackground.g, kBackground.b, kBackground.a);
  SDL_RenderClear(renderer_);
  last_batches_ = 0;
  // Neighbouring triangle lists with the same texture go to SDL as one call.
  SDL_Texture* batch_texture = nullptr;
  std::size_t batch_first = 0, batch_count = 0;
  bool batch_opaque = true;
  auto flush = [&] {
    if (batch_count == 0) return;
    // Blending an opaque picture (a backdrop, mostly) gives what drawing it over gives, and a
    // GPU renderer is spared reading what is behind every pixel.
    const bool unblended = batched_ && batch_opaque && batch_texture;
    if (unblended) SDL_SetTextureBlendMode(batch_texture, SDL_BLENDMODE_NONE);
    SDL_RenderGeometry(renderer_, batch_texture, vertices_.data() + batch_first,
                       static_cast<int>(batch_count), nullptr, 0);
    if (unblended) SDL_SetTextureBlendMode(batch_texture, SDL_BLENDMODE_BLEND);
    ++last_batches_;
    batch_count = 0;
  };
  for (const Item& item : items_) {
    SDL_Texture* texture = item.sprite ? item.sprite->texture : item.texture;
    if (item.textured && !texture) continue;
    if (!item.triangles) {
      flush();
      SubmitRect(item, texture);
      continue;
    }
    if (batch_count > 0 && texture == batch_texture && batch_first + batch_count == item.first) {
      batch_count += item.count;
      batch_opaque = batch_opaque && IsOpaque(item);
      continue;
    }
    flush();
    batch_texture = texture;
    batch_first = item.first;
    batch_count = item.count;
    batch_opaque = IsOpaque(item);
  }
  flush();
}

void WorldRenderer::SubmitRect(const Item& item, SDL_Texture* texture) {
  // A picture from an atlas page reads its own part of the page.
  const SDL_Rect* source =
      item.sprite && item.sprite->slot.texture ? &item.sprite->source : nullptr;
  SDL_SetTextureColorMod(texture, item.tint.r, item.tint.g, item.tint.b);
  SDL_SetTextureAlphaMod(texture, item.tint.a);
  SDL_RenderCopyExF(renderer_, texture, source, &item.rect, item.angle, nullptr, item.flip);
  ++last_batches_;
}

}  // namespace engine::sdl
