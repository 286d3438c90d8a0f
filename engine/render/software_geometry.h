#pragma once

#include <vector>

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

struct DrawVertex;

// Hands textured triangles to SDL's software renderer in the forms it draws
// right. That renderer blits an axis-aligned rectangle only when its corners
// come top-left first, clockwise on screen, and blits a quarter-turned picture
// mirrored; everything else goes through its triangle filler, whose arithmetic
// overflows on large triangles and then reads past the picture (a full-window
// backdrop crashes it). So rectangles go top-left first, a quarter-turned one
// and every other triangle one at a time, cut until small.
class SoftwareGeometry {
public:
    // Positions in output pixels and texture coordinates (x, y pairs each),
    // the colours from the vertices.
    void draw(SDL_Renderer* renderer, SDL_Texture* texture, const float* positions, const float* texCoords,
              const DrawVertex* vertices, int vertexCount, const int* indices, int indexCount);

    // Triangles of at most this many pixels across stay clear of the overflow.
    static constexpr float kMaxTriangleSide = 256;

private:
    struct Corner {
        float x, y;
        float u, v;
        unsigned char r, g, b, a;
    };
    bool drawAsRectangle(SDL_Renderer* renderer, SDL_Texture* texture, const Corner* corners);
    void drawTriangle(SDL_Renderer* renderer, SDL_Texture* texture, const Corner& a, const Corner& b,
                      const Corner& c, int depth);

    std::vector<Corner> corners_;
};

}  // namespace engine
