/*
 * Turns extensionless resource paths into book texts below a root folder, and read results into
 * text, absence or an error. LoadText screens the path, then hands the read to BookFileText, which
 * relies on BookFileView to decide between the three outcomes. BookFileProblem supplies the
 * wording of the error.
 */
#include "script/TextResources.h"

#include "model/Limits.h"
#include "script/ScriptError.h"

namespace bivio {

std::optional<std::string> FolderTextResources::LoadText(const std::string& path) {
    std::filesystem::path relative(path + ".txt");
    // An absolute path or one with a drive would replace the root when joined to it. The test for
    // empty uses path, since relative already holds ".txt".
    if (path.empty() || relative.is_absolute() || relative.has_root_name()) return std::nullopt;
    // Whole components are compared: "Book/../Meta" is refused, "Book/a..b" is not.
    for (const auto& part : relative)
        if (part == "..") return std::nullopt;
    return BookFileText(Resources::ReadTextFile(root / relative, Limits::MAX_SCRIPT_BYTES, root));
}

std::string BookFileProblem(const TextFileRead& read) {
    using Status = TextFileRead::Status;
    switch (read.status) {
        case Status::OK:
        case Status::MISSING:
            return {};
        case Status::NOT_A_FILE:
            return "Non è un file normale ma una cartella, una pipe o un dispositivo: mettere al "
                   "suo posto il file di testo";
        case Status::TOO_LARGE:
            // The words of the reader's own limit (LineReader), for a file never read whole.
            return "File troppo grande (" + std::to_string(read.size) + " byte, il massimo è " +
                   std::to_string(read.limit) + ")";
        case Status::OUTSIDE:
            return "È un collegamento a un file fuori dalla cartella del libro: copiare il file "
                   "nella cartella al posto del collegamento";
        case Status::FAILED:
            return "Si è verificato un errore generico durante la lettura del file $" +
                   read.file.string();
    }
    return {};
}

// The view borrows from read, which must outlive it.
std::optional<std::string_view> BookFileView(const TextFileRead& read) {
    if (read.status == TextFileRead::Status::OK) return read.Text();
    if (read.status == TextFileRead::Status::MISSING) return std::nullopt;
    throw ScriptError(read.file.filename().string(), 0, {}, BookFileProblem(read));
}

std::optional<std::string> BookFileText(TextFileRead read) {
    if (!BookFileView(read)) return std::nullopt;
    // A mapped text must be copied, as the mapping belongs to read; an unmapped one is moved out.
    return read.mapped ? std::string(read.Text()) : std::move(read.text);
}

}  // namespace bivio
