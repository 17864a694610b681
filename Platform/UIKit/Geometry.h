/*
 * Defines the layout value types and the inline arithmetic on them. Rectangle edges are read
 * through CGRectStandardize, so the tests and the intersection built on those readers accept
 * negative sizes, while offsetting and edge insets work on the raw fields. Transforms are built by
 * the Make functions, and the Translate, Scale and Rotate helpers all go through
 * CGAffineTransformConcat, whose argument order decides the result.
 */
#pragma once

#include <algorithm>
#include <cmath>

// Points, sizes, rectangles, edge insets and affine transforms in points, with the helpers
// screens use to lay out frames. Plain values; a rectangle with a negative size is treated as
// its standardised form by the helpers that read edges.
using CGFloat = double;

struct CGPoint {
    CGFloat x = 0;
    CGFloat y = 0;
    bool operator==(const CGPoint&) const = default;
};

struct CGSize {
    CGFloat width = 0;
    CGFloat height = 0;
    bool operator==(const CGSize&) const = default;
};

struct CGRect {
    CGPoint origin;
    CGSize size;
    // Compares the stored fields exactly, so a rectangle with a negative size differs from its
    // standardised form although both cover the same area.
    bool operator==(const CGRect&) const = default;
};

struct UIEdgeInsets {
    CGFloat top = 0;
    CGFloat left = 0;
    CGFloat bottom = 0;
    CGFloat right = 0;
    bool operator==(const UIEdgeInsets&) const = default;
};

// Edges of a rectangle, combined as bits.
enum UIRectEdge : unsigned {
    UIRectEdgeNone = 0,
    UIRectEdgeTop = 1u << 0,
    UIRectEdgeLeft = 1u << 1,
    UIRectEdgeBottom = 1u << 2,
    UIRectEdgeRight = 1u << 3,
    UIRectEdgeAll = 0xfu,
};

// An affine transform: x' = a·x + c·y + tx, y' = b·x + d·y + ty.
struct CGAffineTransform {
    // The defaults are the identity, which is what makes the empty braces of
    // CGAffineTransformIdentity correct.
    CGFloat a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
    bool operator==(const CGAffineTransform&) const = default;
};

inline constexpr CGPoint CGPointZero{};
inline constexpr CGSize CGSizeZero{};
inline constexpr CGRect CGRectZero{};
inline constexpr UIEdgeInsets UIEdgeInsetsZero{};
inline constexpr CGAffineTransform CGAffineTransformIdentity{};

inline CGPoint CGPointMake(CGFloat x, CGFloat y) {
    return {x, y};
}
inline CGSize CGSizeMake(CGFloat w, CGFloat h) {
    return {w, h};
}
inline CGRect CGRectMake(CGFloat x, CGFloat y, CGFloat w, CGFloat h) {
    return {{x, y}, {w, h}};
}
inline UIEdgeInsets UIEdgeInsetsMake(CGFloat top, CGFloat left, CGFloat bottom, CGFloat right) {
    return {top, left, bottom, right};
}

// Moves the origin to the smallest corner and makes the size positive: x 10 with width -4 becomes
// x 6 with width 4.
inline CGRect CGRectStandardize(CGRect r) {
    if (r.size.width < 0) {
        r.origin.x += r.size.width;
        r.size.width = -r.size.width;
    }
    if (r.size.height < 0) {
        r.origin.y += r.size.height;
        r.size.height = -r.size.height;
    }
    return r;
}

inline CGFloat CGRectGetMinX(CGRect r) {
    return CGRectStandardize(r).origin.x;
}
inline CGFloat CGRectGetMinY(CGRect r) {
    return CGRectStandardize(r).origin.y;
}
inline CGFloat CGRectGetWidth(CGRect r) {
    return std::fabs(r.size.width);
}
inline CGFloat CGRectGetHeight(CGRect r) {
    return std::fabs(r.size.height);
}
inline CGFloat CGRectGetMaxX(CGRect r) {
    return CGRectGetMinX(r) + CGRectGetWidth(r);
}
inline CGFloat CGRectGetMaxY(CGRect r) {
    return CGRectGetMinY(r) + CGRectGetHeight(r);
}
inline CGFloat CGRectGetMidX(CGRect r) {
    return CGRectGetMinX(r) + CGRectGetWidth(r) / 2;
}
inline CGFloat CGRectGetMidY(CGRect r) {
    return CGRectGetMinY(r) + CGRectGetHeight(r) / 2;
}

// Only an exact zero counts as empty; a negative size still spans an area.
inline bool CGRectIsEmpty(CGRect r) {
    return r.size.width == 0 || r.size.height == 0;
}

// Half-open on the far edges, so adjacent rectangles never both contain a point.
inline bool CGRectContainsPoint(CGRect r, CGPoint p) {
    return p.x >= CGRectGetMinX(r) && p.x < CGRectGetMaxX(r) && p.y >= CGRectGetMinY(r) &&
           p.y < CGRectGetMaxY(r);
}

// The comparisons are strict, so rectangles that merely share an edge do not intersect: 0 to 10
// and 10 to 20 give false.
inline bool CGRectIntersectsRect(CGRect a, CGRect b) {
    return CGRectGetMinX(a) < CGRectGetMaxX(b) && CGRectGetMinX(b) < CGRectGetMaxX(a) &&
           CGRectGetMinY(a) < CGRectGetMaxY(b) && CGRectGetMinY(b) < CGRectGetMaxY(a);
}

// The overlap of two rectangles; CGRectZero when they do not overlap.
inline CGRect CGRectIntersection(CGRect a, CGRect b) {
    // Without this exit, rectangles that lie apart would give a negative size, which the edge
    // readers would take for a real area.
    if (!CGRectIntersectsRect(a, b)) return CGRectZero;
    CGFloat x = std::max(CGRectGetMinX(a), CGRectGetMinX(b));
    CGFloat y = std::max(CGRectGetMinY(a), CGRectGetMinY(b));
    // The nearer far edge less the farther near edge: spans 0 to 10 and 6 to 20 give x 6 and width
    // 4.
    return CGRectMake(x, y, std::min(CGRectGetMaxX(a), CGRectGetMaxX(b)) - x,
                      std::min(CGRectGetMaxY(a), CGRectGetMaxY(b)) - y);
}

inline CGRect CGRectOffset(CGRect r, CGFloat dx, CGFloat dy) {
    r.origin.x += dx;
    r.origin.y += dy;
    return r;
}

inline CGRect CGRectInset(CGRect r, CGFloat dx, CGFloat dy) {
    // Standardised first so that a positive inset always moves the edges inwards, whatever the
    // sign of the size.
    r = CGRectStandardize(r);
    // An inset of more than half the size is not clamped: width 10 with dx 6 gives width -2.
    return CGRectMake(r.origin.x + dx, r.origin.y + dy, r.size.width - 2 * dx, r.size.height - 2 * dy);
}

// Uses the origin and size as stored, so left and top mean the near edges only when the size is
// not negative.
inline CGRect UIEdgeInsetsInsetRect(CGRect r, UIEdgeInsets i) {
    return CGRectMake(r.origin.x + i.left, r.origin.y + i.top, r.size.width - i.left - i.right,
                      r.size.height - i.top - i.bottom);
}

inline CGAffineTransform CGAffineTransformMakeTranslation(CGFloat tx, CGFloat ty) {
    return {1, 0, 0, 1, tx, ty};
}
inline CGAffineTransform CGAffineTransformMakeScale(CGFloat sx, CGFloat sy) {
    return {sx, 0, 0, sy, 0, 0};
}
// The angle is in radians; a quarter turn takes (1, 0) to (0, 1), up to rounding.
inline CGAffineTransform CGAffineTransformMakeRotation(CGFloat angle) {
    CGFloat c = std::cos(angle), s = std::sin(angle);
    return {c, s, -s, c, 0, 0};
}
// `t` then `u`.
inline CGAffineTransform CGAffineTransformConcat(CGAffineTransform t, CGAffineTransform u) {
    // The order matters: scaling by 2 and then moving by 10 takes x 3 to 16, while moving first
    // takes it to 26.
    return {t.a * u.a + t.b * u.c, t.a * u.b + t.b * u.d,          t.c * u.a + t.d * u.c,
            t.c * u.b + t.d * u.d, t.tx * u.a + t.ty * u.c + u.tx, t.tx * u.b + t.ty * u.d + u.ty};
}
// The new step goes in front of `t`, so `t` also acts on the distance: translating a scale of 2 by
// 10 gives tx 20. Scale and Rotate below compose the same way.
inline CGAffineTransform CGAffineTransformTranslate(CGAffineTransform t, CGFloat tx, CGFloat ty) {
    return CGAffineTransformConcat(CGAffineTransformMakeTranslation(tx, ty), t);
}
inline CGAffineTransform CGAffineTransformScale(CGAffineTransform t, CGFloat sx, CGFloat sy) {
    return CGAffineTransformConcat(CGAffineTransformMakeScale(sx, sy), t);
}
inline CGAffineTransform CGAffineTransformRotate(CGAffineTransform t, CGFloat angle) {
    return CGAffineTransformConcat(CGAffineTransformMakeRotation(angle), t);
}
// Exact comparison: a rotation undone by its opposite may miss the identity through rounding.
inline bool CGAffineTransformIsIdentity(CGAffineTransform t) {
    return t == CGAffineTransformIdentity;
}
inline CGPoint CGPointApplyAffineTransform(CGPoint p, CGAffineTransform t) {
    return {t.a * p.x + t.c * p.y + t.tx, t.b * p.x + t.d * p.y + t.ty};
}
