// The yardstick of bench/startup.sh: the least a Qt Widgets program does to show a window, one
// 240 x 296 QWidget that paints a rectangle. Built by the script with the system's compiler.
#include <QApplication>
#include <QPainter>
#include <QWidget>

namespace {

class BareWindow : public QWidget {
protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(rect(), QColor(140, 140, 140));
        painter.fillRect(QRect(20, 20, 200, 40), QColor(230, 236, 242));
    }
};

}  // namespace

int main(int argc, char** argv) {
    // As the application does: no OpenGL probe for a raster-only program.
    qputenv("QT_XCB_GL_INTEGRATION", "none");
    QApplication app(argc, argv);
    BareWindow window;
    window.setFixedSize(240, 296);
    window.show();
    return app.exec();
}
