#ifndef KITMATRIX_H
#define KITMATRIX_H

namespace kit {

// An affine matrix (a, b, c, d, e, f): a point (x, y) goes to
// (a x + c y + e, b x + d y + f).
struct Matrix {
    double a = 1.0, b = 0.0, c = 0.0, d = 1.0, e = 0.0, f = 0.0;

    bool isIdentity() const {
        return a == 1.0 && b == 0.0 && c == 0.0 && d == 1.0 && e == 0.0 && f == 0.0;
    }
};

} // namespace kit

#endif // KITMATRIX_H
