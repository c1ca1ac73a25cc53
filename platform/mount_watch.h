#pragma once
// Tells when volumes are mounted or unmounted, so that the drive lists follow cards as they come
// and go. The logic depends on this interface only; tests announce changes themselves.

#include <QObject>

namespace zelvorn {

class MountWatch : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

signals:
    // The mount table is not what it was; sent from the event loop.
    void changed();
};

}  // namespace zelvorn
