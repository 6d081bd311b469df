#pragma once

#include <QObject>

// The other test feature's list controller: same file name as wiring/alpha's, another class.
class BetaListController : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int pageSize MEMBER m_pageSize CONSTANT)

private:
    int m_pageSize = 20;
};
