#pragma once
// An IPP message (a request or a response) as the scheduler reads and
// writes it: a version, an operation or status code, a request id and
// attributes in groups. Only what the program asks and reads is known by
// type; any other value is kept as its bytes. Reading stops at the first
// byte that does not fit, so a cut or spoilt answer is rejected whole and
// nothing past its end is read.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace platform::cups {

// The group and value tags the program uses.
namespace tag {
constexpr std::uint8_t kOperation = 0x01;
constexpr std::uint8_t kJob = 0x02;
constexpr std::uint8_t kEnd = 0x03;
constexpr std::uint8_t kPrinter = 0x04;
constexpr std::uint8_t kInteger = 0x21;
constexpr std::uint8_t kBoolean = 0x22;
constexpr std::uint8_t kEnum = 0x23;
constexpr std::uint8_t kOctetString = 0x30;
constexpr std::uint8_t kResolution = 0x32;
constexpr std::uint8_t kRange = 0x33;
constexpr std::uint8_t kText = 0x41;
constexpr std::uint8_t kName = 0x42;
constexpr std::uint8_t kKeyword = 0x44;
constexpr std::uint8_t kUri = 0x45;
constexpr std::uint8_t kCharset = 0x47;
constexpr std::uint8_t kLanguage = 0x48;
constexpr std::uint8_t kMimeType = 0x49;
} // namespace tag

// IPP operations and status codes the program uses.
namespace op {
constexpr int kPrintJob = 0x0002;
constexpr int kValidateJob = 0x0004;
constexpr int kGetPrinterAttributes = 0x000B;
constexpr int kCupsGetDefault = 0x4001;
constexpr int kCupsGetPrinters = 0x4002;
} // namespace op
constexpr int kLastSuccessStatus = 0x0007; // successful-ok-events-complete
constexpr int kStatusNotFound = 0x0406;    // client-error-not-found

// One value. Integers, enums and booleans are in `number`; a range is
// number..upper; a resolution is number × upper per `units` (3 dots per
// inch, 4 per centimetre); texts and unknown values are in `text` as sent.
struct IppValue {
    int number = 0;
    int upper = 0;
    int units = 0;
    std::string text;
    std::uint8_t type = 0; // its own tag where it is not the attribute's (a collection's parts)
};

struct IppAttribute {
    std::uint8_t group = 0;
    std::uint8_t type = 0;
    std::string name;
    std::vector<IppValue> values;
    int groupNumber = 0; // which group of the message, counted from 1 in an answer
};

class IppMessage {
  public:
    IppMessage() = default;
    // A request for `operation` with its first attributes: the character
    // set, utf-8, and the natural language `language` ("en", "de-de").
    IppMessage(int operation, int requestId, const std::string& language);

    int code = 0; // the operation of a request, the status of a response
    int requestId = 0;
    std::vector<IppAttribute> attributes;

    // Adds an attribute of one or more texts, of one integer-like value
    // (integer, enum, boolean), or of one resolution.
    void AddTexts(std::uint8_t group, std::uint8_t type, const std::string& name,
                  const std::vector<std::string>& texts);
    void AddText(std::uint8_t group, std::uint8_t type, const std::string& name,
                 const std::string& text) {
        AddTexts(group, type, name, {text});
    }
    void AddNumber(std::uint8_t group, std::uint8_t type, const std::string& name, int number);
    IppAttribute& Add(std::uint8_t group, std::uint8_t type, const std::string& name);

    // The first attribute named `name` of value type `type` (any type when
    // 0), or none.
    const IppAttribute* Find(const std::string& name, std::uint8_t type = 0) const;

    // The message as IPP/2.0 sends it.
    std::string Encode() const;
    // The message in `bytes`, or none when they are not a whole message.
    static std::optional<IppMessage> Decode(const std::string& bytes);
};

} // namespace platform::cups
