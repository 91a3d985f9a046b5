#include <QCoreApplication>
#include <QTest>

#include "platform/tick_clock.h"
#include "skin/group_panel.h"
#include "tests/skin/skin_test_base.h"

using skin_fixture::FixtureSkin;
using skin_fixture::MessageWindow;

namespace {

struct Frame {
    int step;
    QImage band;
    int64_t ticks;
};

// Counts the paints a widget receives while a slide runs.
class PaintCounter : public QObject {
public:
    explicit PaintCounter(const CSlideEffect& slide) : m_slide(slide) {}
    int paintsWhileSliding = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint && m_slide.IsSliding()) {
            ++paintsWhileSliding;
        }
        return false;
    }

private:
    const CSlideEffect& m_slide;
};

QImage Rows(const QImage& image, int first, int count) {
    return image.copy(0, first, image.width(), count);
}

}  // namespace

class SlideEffectTest : public SkinTest {
protected:
    void SetUp() override {
        SkinTest::SetUp();
        ASSERT_TRUE(Load(FixtureSkin()));
        m_slide.SetFrameHook([this](int step, const QImage& band) {
            m_frames.push_back({step, band.copy(), TickCount()});
        });
        // Two groups over two plain colours, so every row tells where it came from.
        m_old = new CGroupPanel(Context(), nullptr, 0x0000C0, &m_window);
        m_new = new CGroupPanel(Context(), nullptr, 0x00C000, &m_window);
        for (CGroupPanel* panel : {m_old, m_new}) {
            panel->move(0, CGroupPanel::kTop);
            panel->hide();
        }
        ASSERT_TRUE(m_old->LoadGroup("Default"));
        ASSERT_TRUE(m_new->LoadGroup("Algebra"));
        m_window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&m_window));
    }

    // Shows panel the way the main window switches groups, and waits for the slide to end.
    void SwitchTo(CGroupPanel* from, CGroupPanel* to, int direction, int speed) {
        CSlideEffect& slide = m_slide;
        slide.SetSpeed(speed);
        slide.SetDirection(direction);
        if (from != nullptr) {
            from->hide();
        }
        slide.SetCapturePending(true);
        slide.SetSlidePending(true);
        to->show();
        ASSERT_TRUE(QTest::qWaitFor([&] {
            return !slide.IsSlidePending() && !slide.IsCapturePending() && !slide.IsSliding();
        }));
        QCoreApplication::processEvents();
    }

    // The first group after start-up: shown with capture pending only, then captured.
    void ShowFirst(CGroupPanel* panel) {
        panel->show();
        ASSERT_TRUE(QTest::qWaitFor([this] { return !m_slide.IsCapturePending(); }));
    }

    QImage Band(CGroupPanel* panel) { return panel->Compose(QRect(0, 0, 240, 80)); }

    MessageWindow m_window;
    CGroupPanel* m_old = nullptr;
    CGroupPanel* m_new = nullptr;
    std::vector<Frame> m_frames;
};

TEST_F(SlideEffectTest, TheNewBandComesInFromTheTopInEightyOneSteps) {
    ShowFirst(m_old);
    ASSERT_TRUE(m_frames.empty());
    const QImage oldBand = Band(m_old);
    EXPECT_EQ(m_slide.OldBand(), oldBand);

    PaintCounter counter(m_slide);
    m_new->installEventFilter(&counter);
    SwitchTo(m_old, m_new, 1, CSlideEffect::kFast);
    const QImage newBand = Band(m_new);
    ASSERT_EQ(m_frames.size(), 81u);
    for (int k = 0; k <= 80; ++k) {
        const QImage& band = m_frames[k].band;
        ASSERT_EQ(m_frames[k].step, k);
        ASSERT_EQ(band.size(), QSize(240, 80));
        EXPECT_EQ(Rows(band, 0, k), Rows(newBand, 80 - k, k)) << k;
        EXPECT_EQ(Rows(band, k, 80 - k), Rows(oldBand, 0, 80 - k)) << k;
    }
    EXPECT_EQ(m_frames.back().band, newBand);
    // Each step was painted on its own, not only the last.
    EXPECT_GE(counter.paintsWhileSliding, 81);
    // The paint after the slide kept the new band for the next switch.
    EXPECT_EQ(m_slide.OldBand(), newBand);
    EXPECT_EQ(m_new->grab().toImage().convertToFormat(QImage::Format_RGB32), newBand);
}

TEST_F(SlideEffectTest, DirectionZeroRaisesTheNewBandFromTheBottom) {
    ShowFirst(m_old);
    const QImage oldBand = Band(m_old);
    SwitchTo(m_old, m_new, 0, CSlideEffect::kFast);
    const QImage newBand = Band(m_new);
    ASSERT_EQ(m_frames.size(), 81u);
    for (int k = 0; k <= 80; ++k) {
        const QImage& band = m_frames[k].band;
        EXPECT_EQ(Rows(band, 80 - k, k), Rows(newBand, 0, k)) << k;
        EXPECT_EQ(Rows(band, 0, 80 - k), Rows(oldBand, k, 80 - k)) << k;
    }
    // Half-way the old band's lower half has moved to the top.
    EXPECT_EQ(Rows(m_frames[40].band, 0, 40), Rows(oldBand, 40, 40));

    // And back again from the top.
    m_frames.clear();
    SwitchTo(m_new, m_old, 1, CSlideEffect::kFast);
    ASSERT_EQ(m_frames.size(), 81u);
    EXPECT_EQ(Rows(m_frames[30].band, 0, 30), Rows(oldBand, 50, 30));
    EXPECT_EQ(Rows(m_frames[30].band, 30, 50), Rows(newBand, 0, 50));
}

TEST_F(SlideEffectTest, OffShowsTheNewGroupWithoutFrames) {
    ShowFirst(m_old);
    SwitchTo(m_old, m_new, 1, CSlideEffect::kOff);
    EXPECT_TRUE(m_frames.empty());
    EXPECT_EQ(m_new->grab().toImage().convertToFormat(QImage::Format_RGB32), Band(m_new));
    EXPECT_EQ(m_slide.OldBand(), Band(m_new));
}

TEST_F(SlideEffectTest, TheFirstGroupAfterStartUpSlidesInWithoutAnOldBand) {
    // At start-up the main window switches to the first group with both flags set.
    SwitchTo(nullptr, m_new, 1, CSlideEffect::kFast);
    ASSERT_EQ(m_frames.size(), 81u);
    const QImage newBand = Band(m_new);
    EXPECT_EQ(Rows(m_frames[20].band, 0, 20), Rows(newBand, 60, 20));
    EXPECT_EQ(m_frames.back().band, newBand);
    EXPECT_EQ(m_slide.OldBand(), newBand);
}

TEST_F(SlideEffectTest, StepsAreAtLeastTheSpeedsPeriodApart) {
    ShowFirst(m_old);
    struct Case {
        int speed;
        int64_t ticks;
    };
    for (const Case& c : {Case{CSlideEffect::kFast, 7000}, Case{CSlideEffect::kNormal, 20000},
                          Case{CSlideEffect::kSlow, 50000}}) {
        m_frames.clear();
        SwitchTo(m_old->isVisible() ? m_old : m_new, m_old->isVisible() ? m_new : m_old, 1,
                 c.speed);
        ASSERT_EQ(m_frames.size(), 81u);
        for (size_t i = 1; i < m_frames.size(); ++i) {
            ASSERT_GE(m_frames[i].ticks - m_frames[i - 1].ticks, c.ticks) << c.speed;
        }
    }
}

TEST_F(SlideEffectTest, OnADenseScreenTheStepsAreDoubleSizeWhateverTheOldBandWas) {
    // The old band kept at 1x (the empty band of a window never painted), the new one drawn
    // at twice the size: each step is double-size, the new rows sharp, the old ones doubled.
    CSlideEffect& slide = m_slide;
    const QImage oldBand = Band(m_old);
    slide.Capture(oldBand, CSlideEffect::kBandWidth, CSlideEffect::kBandHeight, 0);
    const QImage newBand = m_new->Compose(QRect(0, 0, 240, 80), 2);
    QWidget owner(&m_window);
    owner.resize(240, 80);
    slide.Slide(&owner, newBand, QRect(0, 0, 240, 80), 1, 0, CSlideEffect::kFast);
    const QImage step = slide.ComposeStep(30);
    ASSERT_EQ(step.size(), QSize(480, 160));
    EXPECT_EQ(step.devicePixelRatio(), 2.0);
    // Rows 0-29 are the new band's last 30, rows 30-79 the old band's first 50.
    EXPECT_EQ(step.copy(0, 0, 480, 60), newBand.copy(0, 100, 480, 60));
    const QImage doubledOld =
        oldBand.scaled(480, 160, Qt::IgnoreAspectRatio, Qt::FastTransformation)
            .convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(step.copy(0, 60, 480, 100).convertToFormat(QImage::Format_RGB32),
              doubledOld.copy(0, 0, 480, 100));
    slide.Reset();
}
