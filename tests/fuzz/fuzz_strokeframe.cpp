// The stroke player's drawing of any movie a stroke file can hold (strokes
// of any shape within the reader's coordinate bounds), at any moment, in a
// box of any size placed anywhere on a canvas: the character square fits the
// box, the em box maps onto the square, nothing is painted outside the box,
// and what the stroke being drawn adds lies inside that stroke's outline.

#include "harness.h"
#include "player/strokeplayer.h"

#include <QPainter>
#include <cmath>

using namespace cx::player;

namespace {

constexpr int kCanvas = 112;
constexpr QRgb kSentinel = 0xff0000ff; // a colour the player never paints

// A coordinate within the bounds the stroke-file reader lets through.
double coordinate(cx::fuzz::Input &in)
{
    const int raw = int(in.byte()) << 8 | in.byte();
    return (raw - 32768) / 4.0;
}

QPointF point(cx::fuzz::Input &in)
{
    const double x = coordinate(in);
    return {x, coordinate(in)};
}

QImage paint(const QRect &box, const StrokeMovie &movie, const Frame &frame)
{
    QImage image(kCanvas, kCanvas, QImage::Format_ARGB32_Premultiplied);
    image.fill(kSentinel);
    QPainter p(&image);
    PaintStrokeFrame(p, box, &movie, frame);
    return image;
}

bool near(double a, double b) { return std::abs(a - b) <= 1e-6 * (1 + std::abs(a) + std::abs(b)); }

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    cx::fuzz::Input in(data, size);
    const QRect box(in.byte() % 16, in.byte() % 16, in.byte() % 97, in.byte() % 97);
    const double ms = (int(in.byte()) << 8 | in.byte()) * 8.0;

    const QRectF square = CharacterSquare(QSizeF(box.size())).translated(box.topLeft());
    CX_FUZZ_CHECK(square.width() == square.height() && square.width() >= 0);
    CX_FUZZ_CHECK(QRectF(box).adjusted(-1e-9, -1e-9, 1e-9, 1e-9).contains(square) || square.isEmpty());
    const QTransform em = EmToSquare(square);
    const QPointF topLeft = em.map(QPointF(0, 900)), bottomRight = em.map(QPointF(1024, -124));
    CX_FUZZ_CHECK(near(topLeft.x(), square.left()) && near(topLeft.y(), square.top()));
    CX_FUZZ_CHECK(near(bottomRight.x(), square.right()) && near(bottomRight.y(), square.bottom()));

    StrokeMovie movie;
    const int strokes = 1 + in.byte() % 4;
    for (int i = 0; i < strokes; ++i) {
        Stroke s;
        const int corners = 1 + in.byte() % 64;
        s.outline.moveTo(point(in));
        for (int k = 1; k < corners; ++k) {
            if (in.byte() & 1)
                s.outline.lineTo(point(in));
            else
                s.outline.quadTo(point(in), point(in));
        }
        s.outline.closeSubpath();
        s.outline.setFillRule(Qt::WindingFill);
        const int points = 1 + in.byte() % 32;
        for (int k = 0; k < points; ++k)
            s.median << point(in);
        s.medianLength = PolylineLength(s.median);
        movie.strokes.push_back(std::move(s));
    }
    const Timeline timeline = MakeTimeline(movie);
    const Frame frame = FrameAt(timeline, ms);

    const QImage image = paint(box, movie, frame);
    for (int y = 0; y < kCanvas; ++y) {
        const QRgb *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < kCanvas; ++x)
            CX_FUZZ_CHECK(box.contains(x, y) == (line[x] != kSentinel));
    }

    if (frame.active >= 0) {
        // The same moment without the stroke being drawn: the difference is
        // the reveal, which never leaves the stroke's outline.
        Frame idle = frame;
        idle.active = -1;
        const QImage without = paint(box, movie, idle);
        const QRectF outline = em.map(movie.strokes[frame.active].outline).boundingRect().adjusted(-1, -1, 1, 1);
        for (int y = 0; y < kCanvas; ++y) {
            const QRgb *with = reinterpret_cast<const QRgb *>(image.constScanLine(y));
            const QRgb *still = reinterpret_cast<const QRgb *>(without.constScanLine(y));
            for (int x = 0; x < kCanvas; ++x)
                if (with[x] != still[x])
                    CX_FUZZ_CHECK(outline.intersects(QRectF(x, y, 1, 1)));
        }
    }
    return 0;
}
