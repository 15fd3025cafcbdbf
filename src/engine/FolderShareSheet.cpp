/*
 * Saves a share as numbered files in a folder under the data folder. The folder and the picture
 * are checked first, and the picture is read into memory, so a refusal there leaves no new files.
 * The search then claims a number by creating its files, fills them, and removes them again if a
 * write or close fails. mNext carries the search position from one successful share to the next.
 */
#include "engine/FolderShareSheet.h"

#include "engine/DurableFile.h"
#include "engine/FileDescriptor.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string_view>
#include <system_error>

#include <fcntl.h>
#include <unistd.h>

namespace engine {

namespace fs = std::filesystem;

namespace {

/// Creates `file` only if nothing of that name exists, links included.
int CreateNew(const fs::path& file) {
    // O_EXCL makes the existence check and the creation one step, so a file that appears in
    // between gives EEXIST instead of being overwritten.
    return ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
}

ShareSheet::Result Refused(std::string why) {
    ShareSheet::Result result;
    result.mError = std::move(why);
    return result;
}

std::string NumberedName(int number, const char* extension) {
    // The longest name, "share-99999.txt", takes 16 bytes with its terminator.
    char name[32];
    std::snprintf(name, sizeof name, "share-%05d.%s", number, extension);
    return name;
}

} // namespace

ShareSheet::Result FolderShareSheet::Share(const fs::path& dataFolder, const std::string& text, const std::string& url,
                                           const fs::path& image) {
    if (dataFolder.empty()) {
        return Refused("there is no data folder to share into");
    }
    const fs::path folder = dataFolder / cFolder;
    std::error_code error;
    // symlink_status looks at a link itself, not its target, so a link lands in the "not a folder"
    // branch below.
    const fs::file_status status = fs::symlink_status(folder, error);
    if (status.type() == fs::file_type::not_found) {
        // create_directory also returns false, without an error, when the directory already
        // exists; only a real error is refused.
        if (!fs::create_directory(folder, error) && error) {
            return Refused("cannot make " + folder.string() + ": " + error.message());
        }
    } else if (status.type() != fs::file_type::directory) {
        return Refused(folder.string() + " is not a folder");
    }

    std::string picture;
    if (!image.empty()) {
        const fs::file_status imageStatus = fs::symlink_status(image, error);
        if (imageStatus.type() != fs::file_type::regular) {
            return Refused("no picture to share at " + image.string());
        }
        // The size is checked before reading, so an oversized picture is never loaded into memory.
        const std::uintmax_t size = fs::file_size(image, error);
        if (error || size > cMaxImageBytes) {
            return Refused("the picture " + image.string() + " is too large to share");
        }
        DurableFile::ReadResult read = DurableFile::Read(image);
        if (read.mState != DurableFile::eRead::READ) {
            return Refused("cannot read the picture " + image.string() + ": " + read.mError);
        }
        picture = std::move(read.mBytes);
    }

    // Both names are taken before anything is written, so a share is a pair of one number.
    for (int number = mNext; number <= cMaxNumber; ++number) {
        const std::string textName = NumberedName(number, "txt");
        FileDescriptor textFile(CreateNew(folder / textName));
        // With numbers 1 and 2 taken, a new sheet fails twice with EEXIST, settles on 3 and leaves
        // mNext at 4.
        if (textFile.Get() < 0) {
            if (errno == EEXIST) {
                continue;
            }
            return Refused("cannot write " + (folder / textName).string() + ": " + std::strerror(errno));
        }
        const std::string imageName = NumberedName(number, "png");
        FileDescriptor imageFile(image.empty() ? -1 : CreateNew(folder / imageName));
        if (!image.empty()) {
            if (imageFile.Get() < 0) {
                // Saved first, because the close and the remove may change errno.
                const int why = errno;
                textFile.Close();
                // Gives the text name back, so a number whose picture name is taken leaves no lone
                // text file.
                fs::remove(folder / textName, error);
                if (why == EEXIST) {
                    continue;
                }
                return Refused("cannot write " + (folder / imageName).string() + ": " + std::strerror(why));
            }
        }
        bool written = WriteAll(textFile.Get(), text + url + "\n");
        // Close stands on the left so that it runs even after a failed write; `written && Close()`
        // would skip it.
        written = textFile.Close() && written;
        if (!image.empty()) {
            written = WriteAll(imageFile.Get(), picture) && written;
            written = imageFile.Close() && written;
        }
        if (!written) {
            const int why = errno;
            // mNext has not moved yet, so the next share tries this number again.
            fs::remove(folder / textName, error);
            if (!image.empty()) {
                fs::remove(folder / imageName, error);
            }
            return Refused("cannot write the share into " + folder.string() + ": " + std::strerror(why));
        }
        mNext = number + 1;
        Result result;
        result.mShared = true;
        // Paths are reported relative to the data folder, such as "share/share-00001.txt".
        result.mFiles.push_back((fs::path(cFolder) / textName).string());
        if (!image.empty()) {
            result.mFiles.push_back((fs::path(cFolder) / imageName).string());
        }
        return result;
    }
    return Refused(folder.string() + " is full: every share number is taken");
}

} // namespace engine
