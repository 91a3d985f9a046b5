// The yardstick of bench/startup.sh: the least a Qt Widgets program does to show a window, one
// 240 x 296 QWidget that paints a rectangle. Built by the script with the system's compiler.
//
// With --text it also draws one line of text, "0." in DejaVu Sans as the calculator's display
// does: the least a program that shows a number pays for the system's fonts (reading the font
// configuration and the font list, one font engine, shaping).
#include <QApplication>
#include <QFont>
#include <QPainter>
#include <QWidget>

#include <cstring>

namespace {

class BareWindow : public QWidget {
public:
    explicit BareWindow(bool withText) : m_withText(withText) {}

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(rect(), QColor(140, 140, 140));
        const QRect strip(20, 20, 200, 40);
        painter.fillRect(strip, QColor(230, 236, 242));
        if (m_withText) {
            QFont font(QStringLiteral("DejaVu Sans"));
            font.setPixelSize(22);
            painter.setFont(font);
            painter.setPen(Qt::black);
            painter.drawText(strip.adjusted(0, 0, -8, 0), Qt::AlignRight | Qt::AlignVCenter,
                             QStringLiteral("0."));
        }
    }

private:
    bool m_withText;
};

}  // namespace

int main(int argc, char** argv) {
    // As the application does: no OpenGL probe for a raster-only program.
    qputenv("QT_XCB_GL_INTEGRATION", "none");
    const bool withText = argc > 1 && std::strcmp(argv[1], "--text") == 0;
    QApplication app(argc, argv);
    BareWindow window(withText);
    window.setFixedSize(240, 296);
    window.show();
    return app.exec();
}
