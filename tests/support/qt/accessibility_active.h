#pragma once

// Qt hands accessibility events to an update handler only while its platform says an
// assistive technology is listening, which on the offscreen platform never happens. Qt's own
// accessibility tests switch that on through the platform's accessibility object; it has no
// public header, so the three members used are declared here as the Qt library exports them.
// The offscreen platform keeps the default accessibility object of the base integration.

class QPlatformAccessibility {
public:
    void setActive(bool active);
};

class QPlatformIntegration {
public:
    QPlatformAccessibility* accessibility() const;
};

class QGuiApplicationPrivate {
public:
    static QPlatformIntegration* platform_integration;
};

namespace accessibility_test {

// Makes QAccessible::isActive() true, so QAccessible::updateAccessibility reaches the update
// handler a test installed.
inline void SetAccessibilityActive(bool active) {
    if (QGuiApplicationPrivate::platform_integration != nullptr) {
        QGuiApplicationPrivate::platform_integration->QPlatformIntegration::accessibility()
            ->setActive(active);
    }
}

}  // namespace accessibility_test
