/*
 * Turns one draw call into SDL geometry calls that the software renderer can handle. The vertices
 * are first gathered into corner records; a draw of four vertices with the usual quad indices is
 * then tried as one upright rectangle, and whatever does not qualify is sent triangle by triangle,
 * large ones being split recursively. The rectangle attempt refuses before it has sent anything,
 * so falling back to triangles never draws a shape twice.
 */
#include "engine/render/software_geometry.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/scene/draw_context.h"

namespace engine {

namespace {

// Transforms round: corners this close are taken as lined up (and then lined up exactly).
constexpr float kPixelSlack = 0.01f;
// Texture coordinates are fractions of the picture, so they need a far finer slack than pixels:
// 1e-5 of a 2048-texel width is about 0.02 texel.
constexpr float kTexelSlack = 1e-5f;
// Each cut halves the sides, so eight of them bring 65536 pixels down to 256. The limit also ends
// the recursion for sizes that would never get small enough, such as infinite ones.
constexpr int kMaxCuts = 8;

bool near(float a, float b, float slack) { return std::fabs(a - b) <= slack; }

}  // namespace

void SoftwareGeometry::draw(SDL_Renderer* renderer, SDL_Texture* texture, const float* positions,
                            const float* texCoords, const DrawVertex* vertices, int vertexCount, const int* indices,
                            int indexCount) {
    corners_.resize(static_cast<size_t>(vertexCount));
    for (int i = 0; i < vertexCount; ++i) {
        const Color4B& c = vertices[i].color;
        corners_[i] = {positions[2 * i], positions[2 * i + 1], texCoords[2 * i], texCoords[2 * i + 1],
                       c.r, c.g, c.b, c.a};
    }
    // The quad every sprite and fill draws: two triangles fanned from corner 0.
    static const int kQuad[6] = {0, 1, 2, 0, 2, 3};
    // The index pattern must match exactly; the same quad fanned from another corner goes through
    // the triangles below.
    if (vertexCount == 4 && indices && indexCount == 6 && std::equal(indices, indices + 6, kQuad) &&
        drawAsRectangle(renderer, texture, corners_.data())) {
        return;
    }
    const int count = indices ? indexCount : vertexCount;
    // One or two leftover indices at the end form no triangle and are ignored.
    for (int i = 0; i + 2 < count; i += 3) {
        int a = indices ? indices[i] : i, b = indices ? indices[i + 1] : i + 1, c = indices ? indices[i + 2] : i + 2;
        // An index outside the vertices drops its own triangle only; without this test corners_
        // would be read out of bounds.
        if (std::min({a, b, c}) < 0 || std::max({a, b, c}) >= vertexCount) continue;
        drawTriangle(renderer, texture, corners_[a], corners_[b], corners_[c], 0);
    }
}

// Returns false, with nothing drawn, unless the corners form an upright rectangle of one colour
// whose picture is not turned by a quarter.
bool SoftwareGeometry::drawAsRectangle(SDL_Renderer* renderer, SDL_Texture* texture, const Corner* corners) {
    float minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
    for (int i = 1; i < 4; ++i) {
        minX = std::min(minX, corners[i].x);
        maxX = std::max(maxX, corners[i].x);
        minY = std::min(minY, corners[i].y);
        maxY = std::max(maxY, corners[i].y);
    }
    // Each corner on the bounding box's corners, each edge along an axis, one colour.
    int topLeft = -1;
    for (int i = 0; i < 4; ++i) {
        const Corner& c = corners[i];
        const Corner& next = corners[(i + 1) % 4];
        bool onCorner = (near(c.x, minX, kPixelSlack) || near(c.x, maxX, kPixelSlack)) &&
                        (near(c.y, minY, kPixelSlack) || near(c.y, maxY, kPixelSlack));
        // Exactly one coordinate may stay the same along an edge: a slanted edge shares neither
        // and an edge without length shares both, so both are refused.
        bool alongAxis = near(c.x, next.x, kPixelSlack) != near(c.y, next.y, kPixelSlack);
        bool sameColour = c.r == next.r && c.g == next.g && c.b == next.b && c.a == next.a;
        if (!onCorner || !alongAxis || !sameColour) return false;
        if (near(c.x, minX, kPixelSlack) && near(c.y, minY, kPixelSlack)) topLeft = i;
    }
    if (topLeft < 0) return false;
    // Top-left first, clockwise on screen: the next corner shares its row.
    const bool forward = near(corners[(topLeft + 1) % 4].y, minY, kPixelSlack);
    Corner ordered[4];
    // Walking backwards adds 4 to keep the index from going negative. Corners given as
    // bottom-left, bottom-right, top-right, top-left have topLeft 3 and are taken as 3, 2, 1, 0.
    for (int i = 0; i < 4; ++i) ordered[i] = corners[forward ? (topLeft + i) % 4 : (topLeft - i + 4) % 4];
    // A quarter-turned picture (its u running down the rectangle) is not a blit.
    if (!near(ordered[0].u, ordered[3].u, kTexelSlack) || !near(ordered[0].v, ordered[1].v, kTexelSlack)) return false;
    // The box's own edges replace the corners, which removes the small drift the slack let
    // through. A mirrored picture keeps its mirroring, since its texture coordinates travel with
    // the reordered corners.
    const float xs[4] = {minX, maxX, maxX, minX}, ys[4] = {minY, minY, maxY, maxY};
    float xy[8], uv[8];
    SDL_Color colours[4];
    for (int i = 0; i < 4; ++i) {
        xy[2 * i] = xs[i];
        xy[2 * i + 1] = ys[i];
        uv[2 * i] = ordered[i].u;
        uv[2 * i + 1] = ordered[i].v;
        colours[i] = {ordered[i].r, ordered[i].g, ordered[i].b, ordered[i].a};
    }
    static const int kQuad[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometryRaw(renderer, texture, xy, 2 * sizeof(float), colours, sizeof(SDL_Color), uv, 2 * sizeof(float),
                          4, kQuad, 6, sizeof(int));
    return true;
}

void SoftwareGeometry::drawTriangle(SDL_Renderer* renderer, SDL_Texture* texture, const Corner& a, const Corner& b,
                                    const Corner& c, int depth) {
    const float width = std::max({a.x, b.x, c.x}) - std::min({a.x, b.x, c.x});
    const float height = std::max({a.y, b.y, c.y}) - std::min({a.y, b.y, c.y});
    // A right triangle with legs of 1000 pixels is cut twice, 1000 to 500 to 250, and ends as 16
    // triangles.
    if ((width > kMaxTriangleSide || height > kMaxTriangleSide) && depth < kMaxCuts) {
        // Four halves' worth: the corners and the three midpoints, all interpolated alike.
        auto middle = [](const Corner& p, const Corner& q) {
            // The sum is computed as int, so it cannot overflow a byte; halves round up, 0 and 255
            // giving 128.
            auto mix = [](unsigned char s, unsigned char t) { return static_cast<unsigned char>((s + t + 1) / 2); };
            return Corner{(p.x + q.x) / 2, (p.y + q.y) / 2, (p.u + q.u) / 2, (p.v + q.v) / 2,
                          mix(p.r, q.r), mix(p.g, q.g), mix(p.b, q.b), mix(p.a, q.a)};
        };
        // A midpoint is the same whichever end comes first, so two triangles that share an edge
        // and are cut equally often split it at the same points and leave no gap.
        const Corner ab = middle(a, b), bc = middle(b, c), ca = middle(c, a);
        drawTriangle(renderer, texture, a, ab, ca, depth + 1);
        drawTriangle(renderer, texture, ab, b, bc, depth + 1);
        drawTriangle(renderer, texture, ca, bc, c, depth + 1);
        drawTriangle(renderer, texture, ab, bc, ca, depth + 1);
        return;
    }
    // One triangle a call: the renderer cannot pair it with another into a rectangle.
    const Corner* three[3] = {&a, &b, &c};
    float xy[6], uv[6];
    SDL_Color colours[3];
    for (int i = 0; i < 3; ++i) {
        xy[2 * i] = three[i]->x;
        xy[2 * i + 1] = three[i]->y;
        uv[2 * i] = three[i]->u;
        uv[2 * i + 1] = three[i]->v;
        colours[i] = {three[i]->r, three[i]->g, three[i]->b, three[i]->a};
    }
    // Without indices SDL takes the three vertices in the order given.
    SDL_RenderGeometryRaw(renderer, texture, xy, 2 * sizeof(float), colours, sizeof(SDL_Color), uv, 2 * sizeof(float),
                          3, nullptr, 0, 0);
}

}  // namespace engine
