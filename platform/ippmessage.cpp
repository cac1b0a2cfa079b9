/*
 * Turns an IppMessage into the bytes that IPP sends, and back. Encode walks the attributes in
 * order, writing numbers high byte first through PutShort and PutInt and letting ValueBytes lay
 * out each value by its tag. Decode goes the other way with a Reader that checks nothing by
 * itself: Has must come before each read, and one failed check discards the message. A value's own
 * tag, where set, overrides its attribute's, which is how the parts of a collection survive in one
 * flat list of values.
 */
#include "platform/ippmessage.h"

namespace platform::cups {

namespace {

constexpr int kVersion = 0x0200;

// Writes the low 16 bits, high byte first: 0x4002 becomes 40 02. Encode also uses it for lengths,
// so a name or value has to stay within 16 bits.
void PutShort(std::string& out, int value) {
    out += static_cast<char>((value >> 8) & 0xff);
    out += static_cast<char>(value & 0xff);
}

void PutInt(std::string& out, int value) {
    // Unsigned, so that a negative number is shifted as its bit pattern: -1 becomes FF FF FF FF.
    const auto bits = static_cast<std::uint32_t>(value);
    for (int shift = 24; shift >= 0; shift -= 8)
        out += static_cast<char>((bits >> shift) & 0xff);
}

bool IsNumber(std::uint8_t type) {
    return type == tag::kInteger || type == tag::kEnum;
}

// The bytes of one value as its type has them.
std::string ValueBytes(std::uint8_t type, const IppValue& value) {
    std::string out;
    if (IsNumber(type)) {
        PutInt(out, value.number);
    } else if (type == tag::kBoolean) {
        out += static_cast<char>(value.number ? 1 : 0);
    } else if (type == tag::kRange) {
        PutInt(out, value.number);
        PutInt(out, value.upper);
    } else if (type == tag::kResolution) {
        PutInt(out, value.number);
        PutInt(out, value.upper);
        out += static_cast<char>(value.units);
    } else {
        out = value.text;
    }
    return out;
}

// Reads big-endian numbers from bytes, never past their end.
class Reader {
  public:
    explicit Reader(const std::string& bytes) : bytes_(bytes) {}
    // Subtracting cannot wrap while at_ stays within the bytes, and unlike at_ + count it cannot
    // overflow for a large count.
    bool Has(std::size_t count) const { return bytes_.size() - at_ >= count; }
    int Byte() { return static_cast<unsigned char>(bytes_[at_++]); }
    int Short() {
        // Read in a statement of its own, since the order in which | evaluates two calls of Byte
        // is not fixed.
        const int high = Byte();
        return (high << 8) | Byte();
    }
    int Int() {
        std::uint32_t bits = 0;
        for (int i = 0; i < 4; ++i)
            bits = (bits << 8) | static_cast<std::uint32_t>(Byte());
        return static_cast<int>(bits);
    }
    // substr would cut an overlong length short, but at_ still moves by the full length, and Has
    // would then wrap around. Call Has(length) first.
    std::string Text(std::size_t length) {
        std::string text = bytes_.substr(at_, length);
        at_ += length;
        return text;
    }

  private:
    const std::string& bytes_;
    std::size_t at_ = 0;
};

// The value of `length` bytes at the reader, read as `type` says; none
// when the type's own size does not match.
std::optional<IppValue> ReadValue(Reader& in, std::uint8_t type, std::size_t length) {
    IppValue value;
    if (IsNumber(type) && length == 4) {
        value.number = in.Int();
    } else if (type == tag::kBoolean && length == 1) {
        value.number = in.Byte();
    } else if (type == tag::kRange && length == 8) {
        value.number = in.Int();
        value.upper = in.Int();
    } else if (type == tag::kResolution && length == 9) {
        value.number = in.Int();
        value.upper = in.Int();
        value.units = in.Byte();
    } else if (IsNumber(type) || type == tag::kBoolean || type == tag::kRange ||
               type == tag::kResolution) {
        // A known tag with the wrong length, such as an integer of 2 bytes, ends here with nothing
        // read.
        return std::nullopt;
    } else {
        value.text = in.Text(length);
    }
    return value;
}

} // namespace

// IPP wants the character set first and the language second, so anything else is added after these
// two.
IppMessage::IppMessage(int operation, int id, const std::string& language)
    : code(operation), requestId(id) {
    AddText(tag::kOperation, tag::kCharset, "attributes-charset", "utf-8");
    AddText(tag::kOperation, tag::kLanguage, "attributes-natural-language", language);
}

// The reference holds only until the next attribute is added, as the vector may move its elements.
IppAttribute& IppMessage::Add(std::uint8_t group, std::uint8_t type, const std::string& name) {
    attributes.push_back(IppAttribute{group, type, name, {}, 0});
    return attributes.back();
}

void IppMessage::AddTexts(std::uint8_t group, std::uint8_t type, const std::string& name,
                          const std::vector<std::string>& texts) {
    IppAttribute& attribute = Add(group, type, name);
    for (const std::string& text : texts)
        attribute.values.push_back(IppValue{0, 0, 0, text});
}

void IppMessage::AddNumber(std::uint8_t group, std::uint8_t type, const std::string& name,
                           int number) {
    Add(group, type, name).values.push_back(IppValue{number, 0, 0, {}});
}

const IppAttribute* IppMessage::Find(const std::string& name, std::uint8_t type) const {
    for (const IppAttribute& attribute : attributes)
        if (attribute.name == name && (type == 0 || attribute.type == type))
            return &attribute;
    return nullptr;
}

std::string IppMessage::Encode() const {
    std::string out;
    PutShort(out, kVersion);
    PutShort(out, code);
    PutInt(out, requestId);
    const IppAttribute* previous = nullptr;
    for (const IppAttribute& attribute : attributes) {
        // Attributes added through Add have group number 0, so neighbours of one group share a
        // tag. Two printers in an answer have the same group but different numbers and keep a tag
        // each.
        if (!previous || attribute.group != previous->group ||
            attribute.groupNumber != previous->groupNumber)
            out += static_cast<char>(attribute.group);
        previous = &attribute;
        bool first = true;
        for (const IppValue& value : attribute.values) {
            const std::uint8_t type = value.type ? value.type : attribute.type;
            out += static_cast<char>(type);
            // Only the first value carries the name; an empty name marks a further value of the
            // same attribute. An integer 2 for copies is written as 21, 00 06, the six letters, 00
            // 04, 00 00 00 02.
            const std::string& name = first ? attribute.name : std::string();
            PutShort(out, static_cast<int>(name.size()));
            out += name;
            const std::string bytes = ValueBytes(type, value);
            PutShort(out, static_cast<int>(bytes.size()));
            out += bytes;
            first = false;
        }
    }
    out += static_cast<char>(tag::kEnd);
    return out;
}

std::optional<IppMessage> IppMessage::Decode(const std::string& bytes) {
    Reader in(bytes);
    if (!in.Has(8))
        return std::nullopt;
    IppMessage message;
    in.Short(); // the version: the scheduler answers in the request's
    message.code = in.Short();
    message.requestId = in.Int();
    std::uint8_t group = 0;
    int groupNumber = 0;
    // Every turn reads at least one byte, and every read is checked first.
    while (in.Has(1)) {
        const auto type = static_cast<std::uint8_t>(in.Byte());
        if (type == tag::kEnd)
            return message;
        // Tags below 0x10 open a group. Counting them keeps two groups with the same tag apart.
        if (type < 0x10) {
            group = type;
            ++groupNumber;
            continue;
        }
        if (!in.Has(2))
            return std::nullopt;
        const auto nameLength = static_cast<std::size_t>(in.Short());
        // The 2 covers the value's length field, read straight after the name.
        if (!in.Has(nameLength + 2))
            return std::nullopt;
        std::string name = in.Text(nameLength);
        const auto valueLength = static_cast<std::size_t>(in.Short());
        if (!in.Has(valueLength))
            return std::nullopt;
        std::optional<IppValue> value = ReadValue(in, type, valueLength);
        if (!value || group == 0)
            return std::nullopt;
        // A value without a name is one more of the attribute before.
        if (nameLength == 0) {
            if (message.attributes.empty())
                return std::nullopt;
            IppAttribute& last = message.attributes.back();
            // A differing tag is kept on the value, so that Encode can write the same tag again.
            if (type != last.type)
                value->type = type;
            last.values.push_back(std::move(*value));
        } else {
            IppAttribute& added = message.Add(group, type, name);
            added.groupNumber = groupNumber;
            added.values.push_back(std::move(*value));
        }
    }
    return std::nullopt; // no end of the attributes
}

} // namespace platform::cups
