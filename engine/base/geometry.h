/*
 * Small value types for positions, sizes, rectangles, colours and 2D transforms. Arithmetic
 * returns new values; only += and -= change a Point in place. Rectangle is built from a Point and
 * a Size, and AffineTransform maps both points and rectangles from one coordinate space to
 * another. Fields are public and constructors store what they are given, so ranges and signs are
 * up to the caller.
 */
#pragma once

#include <algorithm>
#include <cmath>

namespace engine {

// A point or vector in design coordinates.
struct Point {
    float x = 0;
    float y = 0;

    Point() = default;
    Point(float px, float py) : x(px), y(py) {}

    Point operator+(const Point& o) const { return {x + o.x, y + o.y}; }
    Point operator-(const Point& o) const { return {x - o.x, y - o.y}; }
    Point operator-() const { return {-x, -y}; }
    Point operator*(float s) const { return {x * s, y * s}; }
    Point operator/(float s) const { return {x / s, y / s}; }
    Point& operator+=(const Point& o) { x += o.x; y += o.y; return *this; }
    Point& operator-=(const Point& o) { x -= o.x; y -= o.y; return *this; }
    // Compares exactly, so two results that differ only by rounding are unequal.
    bool operator==(const Point& o) const { return x == o.x && y == o.y; }
    bool operator!=(const Point& o) const { return !(*this == o); }

    float length() const { return std::sqrt(x * x + y * y); }
    float getDistance(const Point& o) const { return (*this - o).length(); }
    Point getMidpoint(const Point& o) const { return {(x + o.x) / 2, (y + o.y) / 2}; }
    float dot(const Point& o) const { return x * o.x + y * o.y; }
    // Counter-clockwise by an angle in radians.
    Point rotateByAngle(float radians) const {
        // A quarter turn, pi/2, takes (1, 0) to (0, 1), up to rounding.
        float c = std::cos(radians), s = std::sin(radians);
        return {x * c - y * s, x * s + y * c};
    }
    // Counter-clockwise angle from the x axis, in radians.
    float getAngle() const { return std::atan2(y, x); }
    Point getNormalized() const {
        float l = length();
        // A zero vector has no direction and stays zero, which avoids 0 / 0.
        return l == 0 ? Point{} : Point{x / l, y / l};
    }
};

inline Point operator*(float s, const Point& p) { return p * s; }

using Vec2 = Point;

struct Size {
    float width = 0;
    float height = 0;

    Size() = default;
    Size(float w, float h) : width(w), height(h) {}
    bool operator==(const Size& o) const { return width == o.width && height == o.height; }
    bool operator!=(const Size& o) const { return !(*this == o); }
    Size operator*(float s) const { return {width * s, height * s}; }
};

// A corner and a size. The tests below take origin as the smallest corner, so they rely on a width
// and height that are not negative.
struct Rectangle {
    Point origin;
    Size size;

    Rectangle() = default;
    Rectangle(float x, float y, float w, float h) : origin(x, y), size(w, h) {}
    Rectangle(const Point& o, const Size& s) : origin(o), size(s) {}

    float getMinX() const { return origin.x; }
    float getMidX() const { return origin.x + size.width / 2; }
    float getMaxX() const { return origin.x + size.width; }
    float getMinY() const { return origin.y; }
    float getMidY() const { return origin.y + size.height / 2; }
    float getMaxY() const { return origin.y + size.height; }

    // The border counts as inside.
    bool containsPoint(const Point& p) const {
        return p.x >= getMinX() && p.x <= getMaxX() && p.y >= getMinY() && p.y <= getMaxY();
    }
    // Looks for a gap on either axis and negates the answer. Rectangles that only touch count as
    // meeting: with the same y range, x ranges 0..10 and 10..20 meet, 0..10 and 11..20 do not.
    bool intersectsRect(const Rectangle& r) const {
        return !(getMaxX() < r.getMinX() || r.getMaxX() < getMinX() || getMaxY() < r.getMinY() ||
                 r.getMaxY() < getMinY());
    }
    bool operator==(const Rectangle& o) const { return origin == o.origin && size == o.size; }
};

struct Color3B {
    unsigned char r = 255;
    unsigned char g = 255;
    unsigned char b = 255;

    Color3B() = default;
    Color3B(unsigned char red, unsigned char green, unsigned char blue) : r(red), g(green), b(blue) {}
    bool operator==(const Color3B& o) const { return r == o.r && g == o.g && b == o.b; }
    bool operator!=(const Color3B& o) const { return !(*this == o); }

    // The class is still incomplete here, so these constants can only be declared and need their
    // definitions outside it.
    static const Color3B WHITE;
    static const Color3B BLACK;
    static const Color3B GRAY;
};

struct Color4B {
    unsigned char r = 255;
    unsigned char g = 255;
    unsigned char b = 255;
    unsigned char a = 255;

    Color4B() = default;
    Color4B(unsigned char red, unsigned char green, unsigned char blue, unsigned char alpha)
        : r(red), g(green), b(blue), a(alpha) {}
    bool operator==(const Color4B& o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }

    static const Color4B WHITE;
    static const Color4B BLACK;
};

// Colour with float channels 0..1 (particles, streaks).
struct Color4F {
    float r = 1, g = 1, b = 1, a = 1;

    Color4F() = default;
    Color4F(float red, float green, float blue, float alpha) : r(red), g(green), b(blue), a(alpha) {}
};

// A 2D affine transform: x' = a x + c y + tx, y' = b x + d y + ty.
struct AffineTransform {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    Point apply(const Point& p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    // this after other: (this * other)(p) = this(other(p)).
    AffineTransform operator*(const AffineTransform& o) const {
        // Order matters. With T moving x by 10 and S scaling by 2, T * S takes x = 1 to 2 and then
        // 12, while S * T takes it to 11 and then 22.
        return {a * o.a + c * o.b, b * o.a + d * o.b, a * o.c + c * o.d,
                b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }
    AffineTransform inverted() const {
        float det = a * d - b * c;
        // A transform that flattens the plane, such as a scale of 0, has no inverse; the identity
        // comes back instead.
        if (det == 0) return {};
        float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
        // The new translation is the old one put through the inverted linear part and negated.
        // Scale 2 with tx 10 gives ia = 0.5 and a tx of -5, which takes 12 back to 1.
        return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
    }
    Rectangle applyToRect(const Rectangle& r) const {
        // All four corners are needed, since rotation or mirroring can make any of them the
        // outermost. The result is the upright box around them: a counter-clockwise quarter turn
        // of a 4 by 2 rectangle at the origin gives x from -2 to 0 and y from 0 to 4.
        Point p[4] = {apply({r.getMinX(), r.getMinY()}), apply({r.getMaxX(), r.getMinY()}),
                      apply({r.getMinX(), r.getMaxY()}), apply({r.getMaxX(), r.getMaxY()})};
        float minX = p[0].x, maxX = p[0].x, minY = p[0].y, maxY = p[0].y;
        for (const Point& q : p) {
            minX = std::min(minX, q.x); maxX = std::max(maxX, q.x);
            minY = std::min(minY, q.y); maxY = std::max(maxY, q.y);
        }
        return {minX, minY, maxX - minX, maxY - minY};
    }
};

}  // namespace engine
