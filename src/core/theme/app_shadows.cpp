/*
 * Builds the two layers of a card's shadow, with alphas five times as high in dark as in light.
 */
#include "core/theme/app_shadows.h"

namespace {
BoxShadow blackShadow(double alpha, double blur)
{
    QColor color(Qt::black);
    color.setAlphaF(float(alpha));
    return BoxShadow{color, 0, 1, blur, 0};
}
} // namespace

QList<BoxShadow> AppShadows::card(Brightness::Value brightness)
{
    if (brightness == Brightness::Dark)
        return {blackShadow(0.20, 3), blackShadow(0.10, 2)};
    return {blackShadow(0.04, 3), blackShadow(0.02, 2)};
}
