#pragma once
// The base library's refresh throttle: a window that is told of many small changes repaints at
// most once per interval.

#include <QElapsedTimer>

// Lets the first repaint through, then at most one per interval.
class TSmartRefresh
{
public:
    explicit TSmartRefresh(int intervalMs = 400) : m_interval(intervalMs) {}
    bool Allows()
    {
        if (!m_timer.isValid() || m_timer.elapsed() >= m_interval) {
            m_timer.start();
            return true;
        }
        return false;
    }

private:
    int m_interval;
    QElapsedTimer m_timer;
};
