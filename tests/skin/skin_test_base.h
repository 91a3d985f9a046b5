#pragma once

// The common set-up of the skin widget tests: a temporary application folder holding the
// fixture skin, a message recorder in place of message boxes, and the test's own skin
// resources, slide and group menu.

#include <functional>
#include <memory>
#include <string>

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "platform/message_box_qt.h"
#include "skin/group_menu.h"
#include "skin/skin_context.h"
#include "skin/skin_resources.h"
#include "skin/slide_effect.h"
#include "tests/skin/skin_fixture.h"
#include "tests/support/shipped_skins.h"

class SkinTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_dir.isValid());
        m_folder = m_dir.path().toStdString() + "/";
        SetAppMessageBox(&m_messages);
        FreshSkin();
    }

    void TearDown() override { SetAppMessageBox(nullptr); }

    // A new skin object over the application folder, as a new run starts with.
    void FreshSkin() { m_skin = std::make_unique<CSkinResources>(m_folder); }

    // Writes the skin and loads it as the application would.
    bool Load(const skin_fixture::FixtureSkin& skin) {
        skin.Write(m_folder);
        return m_skin->LoadSkin(skin.name + ".ini", &m_storedIniFile);
    }

    // Copies the shipped skins into the application folder, then loads each in turn, fresh
    // (prepare sets up what the fresh skin object needs), and hands its name to draw. Every
    // skin must load and draw without a message.
    void ForEachShippedSkin(const std::function<void()>& prepare,
                            const std::function<void(const std::string&)>& draw) {
        ASSERT_TRUE(shipped_skins::CopyInto(QString::fromStdString(m_folder)));
        for (const std::string& name : shipped_skins::Names()) {
            FreshSkin();
            prepare();
            ASSERT_TRUE(Skin().LoadSkin(name + ".ini", nullptr)) << name;
            draw(name);
            EXPECT_TRUE(Messages().empty()) << name;
        }
    }

    CSkinResources& Skin() { return *m_skin; }
    SkinContext Context() { return {*m_skin, m_slide, m_menu}; }
    const std::vector<std::pair<std::string, std::string>>& Messages() const {
        return m_messages.messages;
    }

    QTemporaryDir m_dir;
    std::string m_folder;
    std::string m_storedIniFile;
    skin_fixture::MessageRecorder m_messages;
    std::unique_ptr<CSkinResources> m_skin;
    CSlideEffect m_slide;
    SkinGroupMenu m_menu;
};

// Collects what was asked to be drawn as text.
class TextRecorder : public ISkinTextSink {
public:
    void OnSkinText(const SkinTextRecord& record) override { records.push_back(record); }
    const SkinTextRecord* Find(const std::string& text) const {
        for (const auto& record : records) {
            if (record.text == text) {
                return &record;
            }
        }
        return nullptr;
    }
    std::vector<SkinTextRecord> records;
};
