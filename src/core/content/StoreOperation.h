#pragma once

// What one operation of the content store holds while it runs: its open document and the
// store's busy mark. Shared by the files that make up GetData, not by its users.

#include "GetData.h"
#include "XmlFile.h"
#include "XmlTree.h"

#include "core/base/RuntimeError.h"

#include <QByteArray>

#include <pugixml.hpp>

#include <functional>
#include <vector>

struct GetData::Document {
    QByteArray utf8; // parsed in place: lives as long as the document
    pugi::xml_document xml;
    XmlLoad load;
    std::vector<const char*> valueNames;
    std::vector<XmlItem> elements;
    const XmlItem* current = nullptr;
};

// Marks the store busy for the length of one operation and clears the module state at its
// end, also when an error ends it early.
class OperationScope {
public:
    OperationScope(bool& busy, std::function<void()> close)
        : m_busy(busy)
        , m_close(std::move(close))
    {
        // Operations share one current document; a second one would pull it from under the
        // first. The main window's tick waits while the store is busy, so this is a fault.
        if (m_busy)
            raiseError(ErrorCode::InvalidArgument, QStringLiteral("the content store"),
                       QStringLiteral("a store operation started while another was still "
                                      "running"));
        m_busy = true;
    }
    ~OperationScope()
    {
        m_close();
        m_busy = false;
    }
    OperationScope(const OperationScope&) = delete;
    OperationScope& operator=(const OperationScope&) = delete;

private:
    bool& m_busy;
    std::function<void()> m_close;
};
