// The scale on Qt: only whole factors.
#include "platform/qt/Scale.h"

#include <QGuiApplication>
#include <QScreen>

#include <algorithm>
#include <cmath>

namespace {

int WholePart(const QByteArray& Number)
{
    bool Ok = false;
    const double Value = Number.trimmed().toDouble(&Ok);
    return Ok ? std::max(1, int(std::floor(Value))) : 1;
}

} // namespace

// Only whole factors keep a bevel's light and dark edges equally wide and every square of the
// well square. A factor the user gave Qt is rounded down like the desktop's.
void ChooseWholeScale()
{
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(Qt::HighDpiScaleFactorRoundingPolicy::Floor);
    qputenv("QT_SCALE_FACTOR_ROUNDING_POLICY", "Floor");
    if (!qEnvironmentVariableIsEmpty("QT_SCALE_FACTOR"))
        qputenv("QT_SCALE_FACTOR", QByteArray::number(WholePart(qgetenv("QT_SCALE_FACTOR"))));
    if (!qEnvironmentVariableIsEmpty("QT_SCREEN_SCALE_FACTORS")) {
        // Either one factor per screen in order, or screen=factor pairs.
        QList<QByteArray> Factors = qgetenv("QT_SCREEN_SCALE_FACTORS").split(';');
        for (QByteArray& Factor : Factors) {
            const qsizetype Equals = Factor.indexOf('=');
            Factor = Factor.left(Equals + 1) + QByteArray::number(WholePart(Factor.mid(Equals + 1)));
        }
        qputenv("QT_SCREEN_SCALE_FACTORS", Factors.join(';'));
    }
}

int FittingScale(const QScreen& Screen, QSize Outer)
{
    const QSize Area = Screen.availableGeometry().size() * Screen.devicePixelRatio();
    return std::max(1, std::min(Area.width() / Outer.width(), Area.height() / Outer.height()));
}
