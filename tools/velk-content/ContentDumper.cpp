/*
 * Loads the content as VELK does at start-up, through GetData, and writes the result as one JSON
 * object: the four lists, the options, the texts of any message boxes, and the error that stopped
 * loading or null. Message boxes are caught by MessageLog instead of being shown, so the dump runs
 * unattended. dump() sets `failed` when a RuntimeError stopped loading, while still returning what
 * loaded before it.
 */
#include "ContentDumper.h"

#include "JsonWriter.h"

#include "core/base/PlatformServices.h"
#include "core/base/RuntimeError.h"
#include "core/content/GetData.h"
#include "core/content/OptionTable.h"

#include <QStringList>

#include <optional>
#include <utility>
#include <vector>

namespace {

// Keeps each box's text in place of showing it.
class MessageLog : public MessageBoxService {
public:
    // Only the first argument, the box's text, is kept, in the order the boxes were raised.
    void showMessage(const QString& text, const QString&) override { texts << text; }
    QStringList texts;
};

// Holds what loaded before any error; each list is assigned only when its load call returns, so a
// list stays empty when its load throws.
struct Loaded {
    ExerciseList exercises;
    PostureList reminders;
    StepList steps;
    AnimationsList animations;
    std::vector<std::pair<QString, QString>> options;
};

// Writes keys in a fixed order, with field names taken from the accessor names rather than the XML
// element names; options keep optionTable's order.
void writeLists(JsonWriter& json, const Loaded& loaded)
{
    json.beginArray("exercises");
    for (const auto& e : loaded.exercises) {
        json.beginObject();
        json.field("ID", e->ID());
        json.field("Name", e->Name());
        json.field("Instructions", e->Instructions());
        json.field("Category", e->Category());
        json.field("Image", e->Image());
        json.endObject();
    }
    json.endArray();
    json.beginArray("reminders");
    for (const auto& r : loaded.reminders) {
        json.beginObject();
        json.field("ID", r->ID());
        json.field("Name", r->Name());
        json.field("Message", r->Message());
        json.endObject();
    }
    json.endArray();
    json.beginArray("steps");
    for (const auto& s : loaded.steps) {
        json.beginObject();
        json.field("Name", s->Name());
        json.field("Description", s->Description());
        json.field("Image", s->Image());
        json.endObject();
    }
    json.endArray();
    json.beginArray("animations");
    for (const auto& a : loaded.animations) {
        json.beginObject();
        json.field("ID", a->ID());
        json.field("StartAni", a->StartAni());
        json.field("EndAni", a->EndAni());
        json.field("IdleAni1", a->IdleAni1());
        json.field("IdleAni2", a->IdleAni2());
        json.endObject();
    }
    json.endArray();
    json.key("options");
    json.beginObject();
    for (const auto& [name, value] : loaded.options)
        json.field(name.toUtf8().constData(), value);
    json.endObject();
}

} // namespace

ContentDumper::ContentDumper(QString baseDir, QString userOptionsFile)
    : m_baseDir(std::move(baseDir))
    , m_userOptionsFile(std::move(userOptionsFile))
{}

QByteArray ContentDumper::dump(bool& failed) const
{
    // Declared before `store`, which holds it, so it outlives the store.
    MessageLog messages;
    GetData store(m_baseDir, messages, m_userOptionsFile);
    Loaded loaded;
    std::optional<RuntimeError> error;
    // Start-up's order; a list reaches the output only once it is complete.
    try {
        loaded.exercises = store.LoadExercises();
        // Called between exercises and reminders to keep start-up's order; its result is not kept.
        GetData::GetCategories();
        loaded.reminders = store.LoadReminders();
        loaded.steps = store.LoadSetupSteps();
        loaded.animations = store.LoadAnimations();
        for (const OptionDeclaration& option : optionTable())
            loaded.options.emplace_back(option.optionName(), store.GetOption(option.optionName()));
    } catch (const RuntimeError& e) {
        // Kept as a copy so the partial lists and the messages are still written below.
        error = e;
    }

    JsonWriter json;
    json.beginObject();
    writeLists(json, loaded);
    json.beginArray("messages");
    for (const QString& text : messages.texts)
        json.value(text);
    json.endArray();
    // "error" is null on success; otherwise it holds number, description and where, and detail
    // only when it is not empty.
    json.key("error");
    if (error) {
        json.beginObject();
        json.field("number", error->number());
        json.field("description", error->description());
        json.field("where", error->where());
        if (!error->detail().isEmpty())
            json.field("detail", error->detail());
        json.endObject();
    } else {
        json.null();
    }
    json.endObject();
    // Set from the error alone: message boxes do not make the dump fail.
    failed = error.has_value();
    return json.text();
}
