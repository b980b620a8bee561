/*
 * Splits the moves of one report into three components, blends them into running values and picks
 * the one that outweighs both others. The running values carry over between calls, so a result
 * also depends on earlier reports until clear() is called.
 */
#include "generic/gui/QVGenGuiTouchMotion.h"

#include <cmath>
#include <utility>

int QVGenGuiTouchMotion::analyze(const eng::Point& current1, const eng::Point& move1,
                                 const eng::Point* current2, const eng::Point* move2,
                                 float radialWeight) {
    float translation = move1.getLength();
    float radial = 0;
    float tangential = 0;
    if (current2 && move2) {
        const eng::Point c((current1.x + current2->x) / 2, (current1.y + current2->y) / 2);
        eng::Point sum;
        for (const auto& [current, move] : {std::make_pair(current1, move1), std::make_pair(*current2, *move2)}) {
            sum = sum + move;
            const eng::Point out = current - c;
            const float length = out.getLength();
            // A finger exactly on the midpoint has no outward direction; the zero vector avoids
            // dividing by zero.
            const eng::Point u = length > 0 ? out * (1 / length) : eng::Point();
            radial += move.x * u.x + move.y * u.y;
            // The two outward directions are opposite, so a move shared by both fingers cancels
            // here and in the radial sum.
            tangential += move.x * u.y - move.y * u.x;
        }
        translation = (sum * 0.5f).getLength();
        radial /= 2;
        tangential /= 2;
    }
    // From 0, a steady translation of 10 gives 4, then 6.4.
    smoothedTranslation = 0.6f * smoothedTranslation + (1 - 0.6f) * translation;
    smoothedRadial = 0.6f * smoothedRadial + (1 - 0.6f) * radial;
    smoothedTangential = 0.6f * smoothedTangential + (1 - 0.6f) * tangential;
    const float a = std::fabs(smoothedTranslation) * 0.5f;
    const float b = std::fabs(smoothedRadial) * radialWeight;
    const float c = std::fabs(smoothedTangential) * 0.5f;
    // The ratio must exceed 1.4: 3 against 2 passes, 4 against 3 does not.
    auto dominates = [](float x, float y) { return y == 0 || x / y > 1.4f; };
    if (dominates(a, b) && dominates(a, c)) return 1;
    if (dominates(b, a) && dominates(b, c)) return 2;
    if (dominates(c, a) && dominates(c, b)) return 3;
    return 0;
}
