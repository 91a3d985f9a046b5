#include "platform/app_message.h"

#include <QCoreApplication>
#include <QPointer>
#include <QThread>

bool PostAppMessage(QObject* target, int number, intptr_t wParam, intptr_t lParam) {
    if (target == nullptr) {
        return false;
    }
    QCoreApplication::postEvent(target, new AppMessage(number, wParam, lParam));
    return true;
}

bool SendAppMessage(QObject* target, int number, intptr_t wParam, intptr_t lParam) {
    if (target == nullptr) {
        return false;
    }
    if (target->thread() == QThread::currentThread()) {
        AppMessage message(number, wParam, lParam);
        QCoreApplication::sendEvent(target, &message);
        return true;
    }
    QPointer<QObject> guard(target);
    bool delivered = false;
    // The context object lives on the target's thread, so the call runs there; the guard
    // notices a target destroyed while the call was queued.
    QObject* context = target;
    QMetaObject::invokeMethod(
        context,
        [guard, number, wParam, lParam, &delivered]() {
            if (guard.isNull()) {
                return;
            }
            AppMessage message(number, wParam, lParam);
            QCoreApplication::sendEvent(guard.data(), &message);
            delivered = true;
        },
        Qt::BlockingQueuedConnection);
    return delivered;
}
