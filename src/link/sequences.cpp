/*
 * Builds the controller workflows out of single link operations. Each sequence creates a Steps
 * helper over the caller's hooks and result. It runs identification with the model and version
 * checks, then the hardware and password steps it needs, and then reads, compares or writes the
 * configuration area. Steps::run sends each operation through the hooks' runner or through
 * RunLinkOperation. It also remembers the last reported text, so failures can be told apart, and
 * adds each operation's line health and written chunks into the shared SequenceResult. A sequence
 * stops at its first failing step and records the reason in result.outcome.
 */
#include "link/sequences.h"

#include "image/configuration.h"
#include "link/frame.h"

namespace zel {

const char* const kInvalidConfigurationText =
    "Контроллер не содержит достоверную конфигурацию.\nНастройте параметры как необходимо и запрограммируйте конфигурацию.";

// Shows the written and planned chunk counts, which ProgramSequence and ReconfigureSequence record
// in chunksWritten and chunksPlanned.
QString IncompleteWriteText(int chunksWritten, int chunksPlanned)
{
    return QStringLiteral("Конфигурация в контроллере могла остаться неполной (записано блоков: %1 из %2). "
                          "Повторите программирование.")
        .arg(chunksWritten)
        .arg(chunksPlanned);
}

namespace {

// Rounds up: a size of exactly kMaxChunk is one chunk, one byte more makes two, and 0 makes none.
int chunksOf(int size) { return (size + kMaxChunk - 1) / kMaxChunk; }

class Steps {
public:
    Steps(SequenceHooks& hooks, SequenceResult& result) : h_(hooks), r_(result) {}

    int run(LinkOperation op, int area, std::uint8_t* buffer, int size, bool hidden = false)
    {
        LinkCallbacks cb;
        cb.texts = h_.texts;
        // Hidden steps report to hiddenReport instead of report; either may be empty.
        const LinkReporter target = hidden ? h_.hiddenReport : h_.report;
        cb.report = [this, target](const QString& text, ReportColour colour) {
            // Stored before forwarding, so lastText_ holds the step's final text even when there
            // is no reporter.
            lastText_ = text;
            if (target)
                target(text, colour);
        };
        // Progress is passed only to area operations; the short commands get none.
        if (area != 0)
            cb.progress = h_.progress;
        // Runs once per operation, so over a whole sequence the health and chunk counts add up
        // across all steps.
        cb.finished = [this](const LinkOutcome& outcome) {
            r_.health.add(outcome.health);
            r_.chunksWritten += outcome.chunksWritten;
        };
        const LinkRequest rq{int(op), area, buffer, size, 0};
        // A runner in the hooks takes the place of RunLinkOperation.
        return h_.runner ? h_.runner(*h_.port, rq, cb) : RunLinkOperation(*h_.port, rq, cb);
    }

    void report(const QString& text, ReportColour colour)
    {
        if (h_.report)
            h_.report(text, colour);
    }

    void show(const IdentityTexts& t)
    {
        if (h_.showIdentity)
            h_.showIdentity(t);
    }

    // Identify, show the identity, check model and version. False ends the workflow.
    bool opening(SequenceResult& result)
    {
        IdentityBlock block{};
        if (run(LinkOperation::Identify, 0, block.data(), kIdentitySize) != 0) {
            // A failed identification still shows an empty identity, so no earlier identity stays
            // on display.
            result.identity = EmptyIdentityTexts();
            show(result.identity);
            result.outcome = SequenceOutcome::NotIdentified;
            return false;
        }
        result.identity = IdentityLabelTexts(block.data());
        show(result.identity);
        // The identification left the label blue; these texts keep that colour.
        if (!IsSupportedModel(result.identity.deviceName)) {
            report(UnsupportedModelMessage(result.identity.deviceName), ReportColour::Blue);
            result.outcome = SequenceOutcome::UnsupportedModel;
            return false;
        }
        if (!IsSupportedVersion(result.identity.version)) {
            report(UnsupportedVersionMessage(result.identity.version), ReportColour::Blue);
            result.outcome = SequenceOutcome::UnsupportedVersion;
            return false;
        }
        return true;
    }

    bool password(const DeviceImage& image, const SequenceOptions& options, SequenceResult& result)
    {
        // A password given in the options takes the place of the image's own.
        auto payload = options.password ? PasswordPayload(*options.password) : PasswordPayload(image);
        if (run(LinkOperation::SendPassword, 0, payload.data(), int(payload.size())) != 0) {
            // A refusal, or a broken exchange on the way to one.
            const bool refused = lastText_ == linkText(h_.texts, TextPasswordRequired);
            // Counts as refused only when the password step's last reported text is the
            // password-required text; any other failure counts as a broken link.
            result.outcome = refused ? SequenceOutcome::PasswordRefused : SequenceOutcome::LinkFailed;
            return false;
        }
        return true;
    }

    bool hardware(const DeviceImage& image, SequenceResult& result)
    {
        // Checked against the identified hardware before any password or write traffic is sent.
        result.hardware = CheckHardwareCapabilities(result.identity.hardware, image);
        if (!result.hardware.ok)
            result.outcome = SequenceOutcome::HardwareRefused;
        return result.hardware.ok;
    }

    int programArea(DeviceImage& image, int area, int offset, int size)
    {
        return run(LinkOperation::ProgramArea, area, image.data() + offset, size);
    }

    // The text the last step ended with.
    const QString& lastText() const { return lastText_; }
    const QStringList& texts() const { return h_.texts; }

private:
    SequenceHooks& h_;
    SequenceResult& r_;
    QString lastText_;
};

// A password given on the command line also becomes the configuration's own, so the
// controller keeps it after the write.
void adoptPassword(DeviceImage& image, const SequenceOptions& options)
{
    // Takes the first eight characters and converts them to CP1251 before storing them.
    // keepOwnPassword leaves the image's password as it is.
    if (options.password && !options.keepOwnPassword)
        image.setText(20, 9, fromCp1251(options.password->left(8)));
}

} // namespace

SequenceResult IdentifySequence(SequenceHooks& hooks)
{
    SequenceResult result;
    Steps steps(hooks, result);
    if (steps.opening(result))
        result.outcome = SequenceOutcome::Completed;
    return result;
}

SequenceResult ReadSequence(SequenceHooks& hooks, DeviceImage& image, const SequenceOptions& options)
{
    SequenceResult result;
    Steps steps(hooks, result);
    if (!steps.opening(result) || !steps.password(image, options, result))
        return result;
    // Runs only after the password was accepted, and reads straight into the configuration part of
    // the image.
    if (steps.run(LinkOperation::ReadArea, 1, image.data() + kConfigurationOffset, kConfigurationSize) != 0) {
        // The image is as it was; judging it now could only replace good data.
        result.outcome = SequenceOutcome::LinkFailed;
        return result;
    }
    if (!IsConfigurationValid(image)) {
        // An invalid configuration is reset in the image before the red text is shown, so the
        // caller never works with the bytes that failed the check.
        ResetConfigurationArea(image);
        steps.report(QString::fromUtf8(kInvalidConfigurationText), ReportColour::Red);
        result.outcome = SequenceOutcome::InvalidConfiguration;
        return result;
    }
    result.outcome = SequenceOutcome::Completed;
    return result;
}

SequenceResult ProgramSequence(SequenceHooks& hooks, DeviceImage& image, const SequenceOptions& options)
{
    SequenceResult result;
    Steps steps(hooks, result);
    // Hardware is checked before the password, so an image the hardware cannot take is refused
    // before the password is sent.
    if (!steps.opening(result) || !steps.hardware(image, result) || !steps.password(image, options, result))
        return result;
    // Done before planning and writing, so the written configuration carries the adopted password.
    adoptPassword(image, options);
    // When mode memory is cleared, its chunks are added to the configuration chunks in the plan.
    result.chunksPlanned = chunksOf(kConfigurationSize) + (options.clearModeMemory ? chunksOf(kModeMemorySize) : 0);
    if (steps.programArea(image, 1, kConfigurationOffset, kConfigurationSize) != 0) {
        result.outcome = SequenceOutcome::LinkFailed;
        result.writeFailed = true;
        return result;
    }
    if (options.clearModeMemory) {
        // The mode memory is reset in the image, then written as area 4.
        ResetModeMemory(image);
        if (steps.programArea(image, 4, kModeMemoryOffset, kModeMemorySize) != 0) {
            result.outcome = SequenceOutcome::LinkFailed;
            result.writeFailed = true;
            return result;
        }
    }
    std::uint8_t zero = 0;
    steps.run(LinkOperation::Restart, 0, &zero, 1); // the controller restarts; its reply is not judged
    result.restartSent = true;
    // The shown identity is cleared once the restart has been sent.
    steps.show(EmptyIdentityTexts());
    result.outcome = SequenceOutcome::Completed;
    return result;
}

SequenceResult ReconfigureSequence(SequenceHooks& hooks, DeviceImage& image, const SequenceOptions& options)
{
    SequenceResult result;
    Steps steps(hooks, result);
    if (!steps.opening(result) || !steps.hardware(image, result) || !steps.password(image, options, result))
        return result;
    adoptPassword(image, options);
    result.chunksPlanned = chunksOf(kConfigurationSize) + (options.clearModeMemory ? chunksOf(kModeMemorySize) : 0);
    // Unlike in ProgramSequence, a failed write does not end the workflow here.
    const bool written = steps.programArea(image, 1, kConfigurationOffset, kConfigurationSize) == 0;
    if (written && options.clearModeMemory) {
        ResetModeMemory(image);
        steps.programArea(image, 4, kModeMemoryOffset, kModeMemorySize);
    }
    std::uint8_t zero = 0;
    // Apply is sent whether or not the write succeeded, and its texts go to the hidden reporter.
    const bool applied = steps.run(LinkOperation::ApplyConfiguration, 0, &zero, 1, true) == 0;
    // Completed requires both the write and the apply; writeFailed tells the caller which of the
    // two failed.
    result.outcome = written && applied ? SequenceOutcome::Completed : SequenceOutcome::LinkFailed;
    result.writeFailed = !written;
    return result;
}

SequenceResult CompareSequence(SequenceHooks& hooks, DeviceImage& image, const SequenceOptions& options)
{
    SequenceResult result;
    Steps steps(hooks, result);
    // The controller refuses reads until it has the password, so it is presented first.
    if (!steps.opening(result) || !steps.password(image, options, result))
        return result;
    // Compares against the configuration part of the image, which is read but never changed.
    if (steps.run(LinkOperation::CompareArea, 1, image.data() + kConfigurationOffset, kConfigurationSize) == 0) {
        result.outcome = SequenceOutcome::Completed;
        return result;
    }
    // A failed compare is either a difference or a broken transfer; the worker's last
    // text tells which.
    const bool different = steps.lastText() == linkText(steps.texts(), TextDifferent)
        && steps.lastText() != linkText(steps.texts(), TextTransferError1);
    // Different is chosen only when the last text is the difference text and not the
    // transfer-error text. If the texts list gives both the same words, the failure counts as a
    // link failure.
    result.outcome = different ? SequenceOutcome::Different : SequenceOutcome::LinkFailed;
    return result;
}

} // namespace zel
