#include "services/FileDownloadClient.h"

#include <filesystem>
#include <sstream>
#include <system_error>

#include "engine/Exceptions.h"
#include "platform/DownloadTransfer.h"

namespace game {

FileDownloadClient::FileDownloadClient() = default;

FileDownloadClient::FileDownloadClient(std::string address_, std::string fileName_)
    : address(std::move(address_)), fileName(std::move(fileName_)) {}

FileDownloadClient::~FileDownloadClient() {
    if (transfer) transfer->Cancel();
    transfer.reset();
}

void FileDownloadClient::StartDownload() {
    if (get_IsBusy()) throw engine::InvalidOperationException("A download of this client is under way.");
    transfer.reset();
    {
        const std::lock_guard<std::mutex> guard(lock);
        bytesReceived = 0;
        totalBytes = 0;
        progress = 0.0f;
        cancelled = complete = false;
        error.reset();
    }
    writeFailed = false;
    downloadToken = userToken;
    const std::string temporary = fileName + kTemporarySuffix;
    std::error_code folderError;
    const std::filesystem::path parent = std::filesystem::path(temporary).parent_path();
    if (!parent.empty()) std::filesystem::create_directories(parent, folderError);
    output = std::ofstream(temporary, std::ios::binary | std::ios::trunc);
    platform::DownloadTransfer::Handlers handlers;
    handlers.response = [this](std::int64_t expected) {
        const std::lock_guard<std::mutex> guard(lock);
        totalBytes = expected;
    };
    handlers.data = [this](const char* data, std::size_t size) {
        OnData(data, size);
        return !writeFailed;
    };
    handlers.finished = [this](const platform::DownloadTransfer::Result& result) {
        OnFinished(result.succeeded, result.cancelled, result.error);
    };
    transfer = std::make_unique<platform::DownloadTransfer>(address, std::move(handlers));
}

void FileDownloadClient::CancelAsync() {
    if (transfer) transfer->Cancel();
}

bool FileDownloadClient::get_IsBusy() const { return transfer != nullptr && !transfer->get_isDone(); }

void FileDownloadClient::Wait() {
    if (transfer) transfer->Join();
}

void FileDownloadClient::OnData(const char* data, std::size_t size) {
    if (!output.write(data, static_cast<std::streamsize>(size))) {
        writeFailed = true;
        return;
    }
    std::int64_t received = 0;
    std::int64_t total = 0;
    int percent = 0;
    {
        const std::lock_guard<std::mutex> guard(lock);
        bytesReceived += static_cast<std::int64_t>(size);
        received = bytesReceived;
        total = totalBytes;
        percent = total > 0 ? static_cast<int>(received * 100 / total) : 0;
    }
    OnDownloadProgressChanged(received, total, percent);
}

void FileDownloadClient::OnDownloadProgressChanged(std::int64_t received, std::int64_t total, int percent) {
    {
        const std::lock_guard<std::mutex> guard(lock);
        bytesReceived = received;
        totalBytes = total;
        progress = static_cast<float>(percent) * 0.01f;
    }
    if (DownloadProgressChanged) DownloadProgressChanged(received, total, percent, downloadToken);
}

void FileDownloadClient::OnFinished(bool succeeded, bool wasCancelled, const std::string& failure) {
    output.close();
    const std::string temporary = fileName + kTemporarySuffix;
    std::error_code fileError;
    std::optional<std::string> outcome;
    if (succeeded && !writeFailed) {
        std::filesystem::rename(temporary, fileName, fileError);
        if (fileError) outcome = "The file could not be written: " + fileError.message();
    } else {
        outcome = writeFailed ? std::string("The file could not be written.") : failure;
    }
    if (outcome) std::filesystem::remove(temporary, fileError);
    OnDownloadFileCompleted(wasCancelled, outcome);
}

void FileDownloadClient::OnDownloadFileCompleted(bool wasCancelled, const std::optional<std::string>& failure) {
    {
        const std::lock_guard<std::mutex> guard(lock);
        cancelled = wasCancelled;
        error = failure;
        complete = true;
    }
    if (DownloadFileCompleted) DownloadFileCompleted(wasCancelled, failure, downloadToken);
}

float FileDownloadClient::get_Progress() const {
    const std::lock_guard<std::mutex> guard(lock);
    return progress;
}

std::int64_t FileDownloadClient::get_BytesReceived() const {
    const std::lock_guard<std::mutex> guard(lock);
    return bytesReceived;
}

std::int64_t FileDownloadClient::get_TotalBytes() const {
    const std::lock_guard<std::mutex> guard(lock);
    return totalBytes;
}

bool FileDownloadClient::get_Cancelled() const {
    const std::lock_guard<std::mutex> guard(lock);
    return cancelled;
}

std::optional<std::string> FileDownloadClient::get_Error() const {
    const std::lock_guard<std::mutex> guard(lock);
    return error;
}

bool FileDownloadClient::get_Complete() const {
    const std::lock_guard<std::mutex> guard(lock);
    return complete;
}

std::string FileDownloadClient::ToString() const {
    std::ostringstream text;
    text << "Download " << address << " -> " << fileName;
    if (get_IsBusy())
        text << " (" << static_cast<int>(get_Progress() * 100.0f) << "%, " << get_BytesReceived() << " of "
             << get_TotalBytes() << " bytes)";
    if (get_Cancelled()) text << " " << kCancelledText;
    if (const std::optional<std::string> failure = get_Error()) text << kLineSeparator << *failure;
    return text.str();
}

}  // namespace game
