// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "AudioCodec.h"

#include <QFile>

#include "RawFile.h"
#include "SafeFile.h"

#include <lame/lame.h>
#include <mpg123.h>
#include <soundtouch/SoundTouch.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <mutex>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace velaro {

namespace {

void setError(QString* error, const QString& text) {
    if (error) *error = text;
}

quint32 le32(const char* p) {
    const auto* u = reinterpret_cast<const unsigned char*>(p);
    return quint32(u[0]) | (quint32(u[1]) << 8) | (quint32(u[2]) << 16) | (quint32(u[3]) << 24);
}

quint16 le16(const char* p) {
    const auto* u = reinterpret_cast<const unsigned char*>(p);
    return quint16(u[0] | (u[1] << 8));
}

bool isWav(const QByteArray& b) {
    return b.size() >= 12 && std::memcmp(b.constData(), "RIFF", 4) == 0 &&
           std::memcmp(b.constData() + 8, "WAVE", 4) == 0;
}

// ---------------------------------------------------------------- WAV

constexpr quint32 kMinWavRate = 4000;
constexpr quint32 kMaxWavRate = 384000;

std::optional<PcmAudio> decodeWav(const QByteArray& bytes, QString* error) {
    const char* data = bytes.constData();
    const qint64 size = bytes.size();
    qint64 pos = 12;
    bool haveFmt = false;
    int formatTag = 0, channels = 0, bits = 0, blockAlign = 0;
    quint32 rate = 0;
    const char* pcm = nullptr;
    qint64 pcmBytes = 0;

    while (pos + 8 <= size) {
        const char* id = data + pos;
        qint64 chunk = le32(data + pos + 4);
        const qint64 body = pos + 8;
        if (std::memcmp(id, "fmt ", 4) == 0) {
            if (chunk < 16 || body + 16 > size) break;
            formatTag = le16(data + body);
            channels = le16(data + body + 2);
            rate = le32(data + body + 4);
            blockAlign = le16(data + body + 12);
            bits = le16(data + body + 14);
            // WAVE_FORMAT_EXTENSIBLE names the real format in the first two bytes of its GUID.
            if (formatTag == 0xFFFE && chunk >= 40 && body + 26 <= size)
                formatTag = le16(data + body + 24);
            haveFmt = true;
        } else if (std::memcmp(id, "data", 4) == 0) {
            pcm = data + body;
            // Streams written without knowing their length say 0 or 0xFFFFFFFF; take what is there.
            pcmBytes = (chunk == 0 || body + chunk > size) ? size - body : chunk;
            if (haveFmt) break;
        }
        pos = body + chunk + (chunk & 1);
    }

    if (!haveFmt || !pcm) {
        setError(error, QStringLiteral("WAV 文件不完整：缺少格式或数据段。"));
        return std::nullopt;
    }
    if (channels <= 0 || rate == 0 || blockAlign <= 0 || blockAlign % channels != 0) {
        setError(error, QStringLiteral("WAV 文件的格式信息有误。"));
        return std::nullopt;
    }
    // Every sound is converted to the device rate; a header claiming, say, 1 Hz would turn a
    // small file into gigabytes of samples.
    if (rate < kMinWavRate || rate > kMaxWavRate) {
        setError(error, QStringLiteral("WAV 文件的采样率（%1 Hz）有误或不受支持。").arg(rate));
        return std::nullopt;
    }
    const int bytesPerSample = blockAlign / channels;
    const bool isFloat = formatTag == 3;
    const bool isInt = formatTag == 1;
    if (!(isInt && bytesPerSample >= 1 && bytesPerSample <= 4) &&
        !(isFloat && (bytesPerSample == 4 || bytesPerSample == 8))) {
        setError(
            error,
            QStringLiteral("不支持这种 WAV 编码（格式 %1，%2 位）。").arg(formatTag).arg(bits));
        return std::nullopt;
    }

    const qint64 frames = pcmBytes / blockAlign;
    // A data chunk cut off before its first sample: a damaged file, not a silent sound.
    if (frames <= 0) {
        setError(error, QStringLiteral("WAV 文件中没有声音数据，文件可能已损坏。"));
        return std::nullopt;
    }
    PcmAudio out;
    out.sampleRate = int(rate);
    out.channels = channels;
    out.samples.resize(size_t(frames * channels));
    const auto* u = reinterpret_cast<const unsigned char*>(pcm);
    float* dst = out.samples.data();
    const qint64 count = frames * channels;
    for (qint64 i = 0; i < count; ++i, u += bytesPerSample) {
        float v = 0;
        if (isFloat) {
            if (bytesPerSample == 4) {
                float f;
                std::memcpy(&f, u, 4);
                v = f;
            } else {
                double d;
                std::memcpy(&d, u, 8);
                v = float(d);
            }
            if (!std::isfinite(v)) v = 0;
        } else if (bytesPerSample == 1) {
            v = (int(u[0]) - 128) / 128.0f;  // 8-bit WAV is unsigned
        } else {
            // Little-endian signed integer placed in the top of a 32-bit word.
            quint32 word = 0;
            for (int b = 0; b < bytesPerSample; ++b)
                word |= quint32(u[b]) << (8 * (4 - bytesPerSample + b));
            v = float(double(qint32(word)) / 2147483648.0);
        }
        dst[i] = v;
    }
    return out;
}

// ---------------------------------------------------------------- MP3

void initMpg123Once() {
    static std::once_flag once;
    std::call_once(once, [] { mpg123_init(); });
}

std::optional<PcmAudio> decodeMp3(const QByteArray& bytes, QString* error) {
    initMpg123Once();
    int err = MPG123_OK;
    mpg123_handle* mh = mpg123_new(nullptr, &err);
    if (!mh) {
        setError(error, QStringLiteral("无法启动 MP3 解码器。"));
        return std::nullopt;
    }
    struct Closer {
        mpg123_handle* h;
        ~Closer() {
            mpg123_close(h);
            mpg123_delete(h);
        }
    } closer{mh};

    mpg123_param(mh, MPG123_ADD_FLAGS, MPG123_QUIET | MPG123_GAPLESS, 0);
    mpg123_format_none(mh);
    const long* rates = nullptr;
    size_t rateCount = 0;
    mpg123_rates(&rates, &rateCount);
    for (size_t i = 0; i < rateCount; ++i)
        mpg123_format(mh, rates[i], MPG123_MONO | MPG123_STEREO, MPG123_ENC_FLOAT_32);

    if (mpg123_open_feed(mh) != MPG123_OK ||
        mpg123_feed(mh, reinterpret_cast<const unsigned char*>(bytes.constData()),
                    size_t(bytes.size())) != MPG123_OK) {
        setError(error, QStringLiteral("无法读取 MP3 数据。"));
        return std::nullopt;
    }

    PcmAudio out;
    out.channels = 0;
    std::vector<unsigned char> buffer(1 << 16);
    for (;;) {
        size_t done = 0;
        const int ret = mpg123_read(mh, buffer.data(), buffer.size(), &done);
        if (ret == MPG123_NEW_FORMAT) {
            long rate = 0;
            int channels = 0, encoding = 0;
            mpg123_getformat(mh, &rate, &channels, &encoding);
            // A stream that changes format midway is rare; keep the first format's layout.
            if (out.channels == 0) {
                out.sampleRate = int(rate);
                out.channels = channels;
            }
        }
        if (done > 0 && out.channels > 0) {
            const auto* f = reinterpret_cast<const float*>(buffer.data());
            out.samples.insert(out.samples.end(), f, f + done / sizeof(float));
        }
        if (ret == MPG123_OK || ret == MPG123_NEW_FORMAT) continue;
        if (ret == MPG123_NEED_MORE || ret == MPG123_DONE) break;
        // A damaged frame in the middle: keep what decoded so far if anything did.
        if (out.samples.empty()) {
            setError(
                error,
                QStringLiteral("MP3 数据已损坏：%1").arg(QString::fromUtf8(mpg123_strerror(mh))));
            return std::nullopt;
        }
        break;
    }
    if (out.channels <= 0 || out.samples.empty()) {
        setError(error, QStringLiteral("不是可识别的声音文件（既非 MP3 也非 WAV）。"));
        return std::nullopt;
    }
    out.samples.resize(size_t(out.frameCount() * out.channels));
    return out;
}

// Loose check that the bytes start like MPEG audio: an ID3v2 tag or a frame header within the
// first bytes. Keeps arbitrary files (text, images) away from the decoder's resync search.
bool looksLikeMpeg(const QByteArray& b) {
    if (b.size() >= 3 && std::memcmp(b.constData(), "ID3", 3) == 0) return true;
    const auto* u = reinterpret_cast<const unsigned char*>(b.constData());
    const qint64 limit = std::min<qint64>(b.size() - 4, 4096);
    for (qint64 i = 0; i <= limit; ++i) {
        if (u[i] != 0xFF || (u[i + 1] & 0xE0) != 0xE0) continue;
        const int version = (u[i + 1] >> 3) & 3, layer = (u[i + 1] >> 1) & 3;
        const int bitrate = u[i + 2] >> 4, rate = (u[i + 2] >> 2) & 3;
        if (version != 1 && layer != 0 && bitrate != 15 && bitrate != 0 && rate != 3) return true;
    }
    return false;
}

// ---------------------------------------------------------------- LAME

bool isMp3Rate(int rate) {
    static const int kRates[] = {8000, 11025, 12000, 16000, 22050, 24000, 32000, 44100, 48000};
    return std::find(std::begin(kRates), std::end(kRates), rate) != std::end(kRates);
}

struct LameEncoder {
    lame_global_flags* gf = nullptr;
    int channels = 0;
    int sampleRate = 0;

    ~LameEncoder() {
        if (gf) lame_close(gf);
    }

    bool init(int rate, int ch, int kbps) {
        gf = lame_init();
        if (!gf) return false;
        channels = std::clamp(ch, 1, 2);
        sampleRate = rate;
        lame_set_in_samplerate(gf, rate);
        lame_set_num_channels(gf, channels);
        lame_set_out_samplerate(gf, isMp3Rate(rate) ? rate : 0);
        lame_set_VBR(gf, vbr_off);
        lame_set_brate(gf, kbps);
        lame_set_mode(gf, channels == 1 ? MONO : JOINT_STEREO);
        lame_set_quality(gf, 5);
        lame_set_bWriteVbrTag(gf, 1);
        lame_set_write_id3tag_automatic(gf, 0);
        return lame_init_params(gf) >= 0;
    }

    // pcm: interleaved with `channels` channels.
    bool encode(const float* pcm, qint64 frames, QByteArray& out) {
        constexpr qint64 kBlock = 8192;
        std::vector<unsigned char> buf(size_t(kBlock * 5 / 4 + 7200));
        for (qint64 at = 0; at < frames; at += kBlock) {
            const int n = int(std::min(kBlock, frames - at));
            const float* p = pcm + at * channels;
            const int written = channels == 1 ? lame_encode_buffer_ieee_float(
                                                    gf, p, nullptr, n, buf.data(), int(buf.size()))
                                              : lame_encode_buffer_interleaved_ieee_float(
                                                    gf, p, n, buf.data(), int(buf.size()));
            if (written < 0) return false;
            out.append(reinterpret_cast<const char*>(buf.data()), written);
        }
        return true;
    }

    bool flush(QByteArray& out) {
        std::vector<unsigned char> buf(7200);
        const int written = lame_encode_flush(gf, buf.data(), int(buf.size()));
        if (written < 0) return false;
        out.append(reinterpret_cast<const char*>(buf.data()), written);
        return true;
    }

    // The info frame that replaces the placeholder LAME wrote as the stream's first frame.
    QByteArray infoTag() {
        std::vector<unsigned char> buf(2880);
        const size_t n = lame_get_lametag_frame(gf, buf.data(), buf.size());
        if (n == 0 || n > buf.size()) return {};
        return QByteArray(reinterpret_cast<const char*>(buf.data()), qsizetype(n));
    }
};

PcmAudio withFormat(const PcmAudio& pcm, int rate, int channels) {
    PcmAudio a = pcm.channels == channels ? pcm : toChannels(pcm, channels);
    return a.sampleRate == rate ? a : resampled(a, rate);
}

// ---------------------------------------------------------------- resampling

double besselI0(double x) {
    double sum = 1, term = 1;
    for (int k = 1; k < 40; ++k) {
        term *= (x / (2 * k)) * (x / (2 * k));
        sum += term;
        if (term < sum * 1e-12) break;
    }
    return sum;
}

}  // namespace

std::optional<PcmAudio> decodeAudio(const QByteArray& fileBytes, QString* error) {
    if (fileBytes.isEmpty()) {
        setError(error, QStringLiteral("声音数据为空。"));
        return std::nullopt;
    }
    if (isWav(fileBytes)) return decodeWav(fileBytes, error);
    if (!looksLikeMpeg(fileBytes)) {
        setError(error, QStringLiteral("不是可识别的声音文件（既非 MP3 也非 WAV）。"));
        return std::nullopt;
    }
    return decodeMp3(fileBytes, error);
}

std::optional<PcmAudio> decodeAudioFile(const QString& path, QString* error) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        setError(error, QStringLiteral("无法打开声音文件 %1：%2").arg(path, file.errorString()));
        return std::nullopt;
    }
    return decodeAudio(file.readAll(), error);
}

QByteArray encodeMp3(const PcmAudio& pcm, int bitrateKbps) {
    if (pcm.channels <= 0 || pcm.sampleRate <= 0) return {};
    const int channels = std::min(pcm.channels, 2);
    const PcmAudio in = pcm.channels == channels ? pcm : toChannels(pcm, channels);
    LameEncoder enc;
    if (!enc.init(in.sampleRate, channels, bitrateKbps)) return {};
    QByteArray out;
    if (!enc.encode(in.samples.data(), in.frameCount(), out) || !enc.flush(out)) return {};
    const QByteArray tag = enc.infoTag();
    if (!tag.isEmpty() && tag.size() <= out.size()) out.replace(0, tag.size(), tag);
    return out;
}

QByteArray encodeWav(const PcmAudio& pcm) {
    const int channels = std::max(pcm.channels, 1);
    const quint32 dataBytes = quint32(pcm.frameCount() * channels * 2);
    QByteArray out;
    out.reserve(44 + int(dataBytes));
    auto put32 = [&out](quint32 v) {
        for (int i = 0; i < 4; ++i) out.append(char((v >> (8 * i)) & 0xFF));
    };
    auto put16 = [&out](quint16 v) {
        out.append(char(v & 0xFF));
        out.append(char(v >> 8));
    };
    out.append("RIFF", 4);
    put32(36 + dataBytes);
    out.append("WAVEfmt ", 8);
    put32(16);
    put16(1);
    put16(quint16(channels));
    put32(quint32(pcm.sampleRate));
    put32(quint32(pcm.sampleRate * channels * 2));
    put16(quint16(channels * 2));
    put16(16);
    out.append("data", 4);
    put32(dataBytes);
    const qint64 count = pcm.frameCount() * channels;
    for (qint64 i = 0; i < count; ++i) {
        const float v = std::clamp(pcm.samples[size_t(i)], -1.0f, 1.0f);
        put16(quint16(qint16(std::lround(v * 32767.0f))));
    }
    return out;
}

PcmAudio toChannels(const PcmAudio& pcm, int channels) {
    if (channels <= 0 || pcm.channels == channels || pcm.channels <= 0) return pcm;
    PcmAudio out;
    out.sampleRate = pcm.sampleRate;
    out.channels = channels;
    const qint64 frames = pcm.frameCount();
    out.samples.resize(size_t(frames * channels));
    const float* src = pcm.samples.data();
    float* dst = out.samples.data();
    for (qint64 f = 0; f < frames; ++f, src += pcm.channels, dst += channels) {
        if (pcm.channels == 1) {
            std::fill(dst, dst + channels, src[0]);
        } else if (channels == 1) {
            float sum = 0;
            for (int c = 0; c < pcm.channels; ++c) sum += src[c];
            dst[0] = sum / pcm.channels;
        } else {
            for (int c = 0; c < channels; ++c) dst[c] = c < pcm.channels ? src[c] : 0.0f;
        }
    }
    return out;
}

// Kaiser-windowed sinc, cut just below the lower Nyquist frequency, tabulated at kPhases
// fractional positions; neighbouring phases are interpolated linearly.
struct StreamResampler::State {
    static constexpr int kPhases = 256;
    int src = 0;
    int target = 0;
    int channels = 0;
    int half = 0;
    int taps = 0;
    std::vector<float> table;
    std::vector<float> kernel;
    std::vector<float> input;  // interleaved frames from inputStart on
    qint64 inputStart = 0;     // absolute index of the first frame held
    qint64 inputTotal = 0;     // frames pushed so far
    qint64 next = 0;           // index of the next output frame

    State(int sourceRate, int targetRate, int ch)
        : src(sourceRate), target(targetRate), channels(ch) {
        constexpr double kZeroCrossings = 16;
        constexpr double kBeta = 8.0;
        const double cutoff = 0.96 * std::min(1.0, double(target) / src);
        half = int(std::ceil(kZeroCrossings / cutoff));
        taps = 2 * half;
        table.resize(size_t((kPhases + 1) * taps));
        kernel.resize(size_t(taps));
        const double i0Beta = besselI0(kBeta);
        for (int p = 0; p <= kPhases; ++p) {
            const double frac = double(p) / kPhases;
            double sum = 0;
            float* row = &table[size_t(p * taps)];
            for (int j = 0; j < taps; ++j) {
                const double x = (j - half + 1) - frac;  // distance from the output position
                const double r = x / half;
                const double w =
                    std::abs(r) >= 1 ? 0 : besselI0(kBeta * std::sqrt(1 - r * r)) / i0Beta;
                const double arg = M_PI * cutoff * x;
                const double s = std::abs(arg) < 1e-9 ? 1.0 : std::sin(arg) / arg;
                row[j] = float(s * w);
                sum += s * w;
            }
            for (int j = 0; j < taps; ++j) row[j] = float(row[j] / sum);
        }
    }

    // Output frame i sits at input position i * src / target; it needs the input frames
    // base - half + 1 ... base + half (those before 0 or, at the end, past the input count as 0).
    qint64 baseOf(qint64 i) const { return i * src / target; }

    void produce(qint64 endOutput, bool atEnd, std::vector<float>& out) {
        const size_t at = out.size();
        if (endOutput > next) out.resize(at + size_t((endOutput - next) * channels));
        float* o = out.data() + at;
        for (; next < endOutput; ++next, o += channels) {
            const qint64 num = next * src;
            const qint64 base = num / target;
            const double phase = double(num % target) / target * kPhases;
            const int p0 = std::min(int(phase), kPhases - 1);
            const float t = float(phase - p0);
            const float* r0 = &table[size_t(p0 * taps)];
            const float* r1 = r0 + taps;
            for (int j = 0; j < taps; ++j) kernel[size_t(j)] = r0[j] + (r1[j] - r0[j]) * t;
            const qint64 first = base - half + 1;
            const int jBegin = int(std::max<qint64>(0, -first));
            const int jEnd = atEnd ? int(std::min<qint64>(taps, inputTotal - first)) : taps;
            // Input frame first + j, from the first one that exists.
            const float* from = input.data() + (first + jBegin - inputStart) * channels;
            for (int c = 0; c < channels; ++c) {
                float acc = 0;
                const float* s = from + c;
                for (int j = jBegin; j < jEnd; ++j, s += channels) acc += kernel[size_t(j)] * *s;
                o[c] = acc;
            }
        }
        // Drop the frames that no later output reaches.
        const qint64 keepFrom = std::max<qint64>(0, baseOf(next) - half + 1);
        if (keepFrom > inputStart) {
            const qint64 drop = std::min(keepFrom, inputTotal) - inputStart;
            input.erase(input.begin(), input.begin() + drop * channels);
            inputStart += drop;
        }
    }
};

StreamResampler::StreamResampler(int sourceRate, int targetRate, int channels)
    : d(std::make_unique<State>(std::max(sourceRate, 1), std::max(targetRate, 1),
                                std::max(channels, 1))) {}

StreamResampler::~StreamResampler() = default;

void StreamResampler::push(const float* in, qint64 frames, std::vector<float>& out) {
    if (frames <= 0) return;
    d->input.insert(d->input.end(), in, in + frames * d->channels);
    d->inputTotal += frames;
    // The last output whose filter lies wholly inside the input so far.
    const qint64 lastBase = d->inputTotal - 1 - d->half;
    if (lastBase < 0) return;
    const qint64 end = (lastBase + 1) * d->target / d->src;  // first i with baseOf(i) > lastBase
    const qint64 ready = (end * d->src < (lastBase + 1) * d->target) ? end + 1 : end;
    d->produce(ready, false, out);
}

void StreamResampler::finish(std::vector<float>& out) {
    const qint64 total = (d->inputTotal * d->target + d->src - 1) / d->src;
    d->produce(total, true, out);
    d->input.clear();
    d->inputStart = d->inputTotal = d->next = 0;
}

PcmAudio resampled(const PcmAudio& pcm, int targetRate) {
    if (targetRate <= 0 || pcm.sampleRate <= 0 || pcm.sampleRate == targetRate ||
        pcm.channels <= 0) {
        PcmAudio same = pcm;
        if (targetRate > 0 && pcm.isEmpty()) same.sampleRate = targetRate;
        return same;
    }
    PcmAudio out;
    out.sampleRate = targetRate;
    out.channels = pcm.channels;
    out.samples.reserve(
        size_t((pcm.frameCount() * targetRate / pcm.sampleRate + 1) * pcm.channels));
    StreamResampler resampler(pcm.sampleRate, targetRate, pcm.channels);
    resampler.push(pcm.samples.data(), pcm.frameCount(), out.samples);
    resampler.finish(out.samples);
    return out;
}

PcmAudio tempoChanged(const PcmAudio& pcm, float percent) {
    percent = std::clamp(percent, -50.0f, 50.0f);
    if (std::abs(percent) < 0.01f || pcm.isEmpty() || pcm.channels <= 0) return pcm;
    soundtouch::SoundTouch st;
    st.setSampleRate(uint(pcm.sampleRate));
    st.setChannels(uint(pcm.channels));
    st.setTempoChange(percent);
    const qint64 frames = pcm.frameCount();
    const qint64 expected = qint64(std::llround(double(frames) / (1.0 + percent / 100.0)));

    PcmAudio out;
    out.sampleRate = pcm.sampleRate;
    out.channels = pcm.channels;
    out.samples.reserve(size_t((expected + 4096) * pcm.channels));
    std::vector<float> buf(size_t(4096 * pcm.channels));
    auto drain = [&] {
        for (;;) {
            const uint got = st.receiveSamples(buf.data(), 4096);
            if (got == 0) break;
            out.samples.insert(out.samples.end(), buf.begin(), buf.begin() + got * pcm.channels);
        }
    };
    constexpr qint64 kBlock = 8192;
    for (qint64 at = 0; at < frames; at += kBlock) {
        const qint64 n = std::min(kBlock, frames - at);
        st.putSamples(pcm.samples.data() + at * pcm.channels, uint(n));
        drain();
    }
    st.flush();
    drain();
    // flush() pads with silence to push the last samples out; keep the expected length.
    out.samples.resize(size_t(expected * pcm.channels), 0.0f);
    return out;
}

// ---------------------------------------------------------------- AudioStreamDecoder

struct AudioStreamDecoder::State {
    mpg123_handle* mh = nullptr;
    QByteArray bytes;  // fed to mpg123, kept alive while it decodes
    PcmAudio whole;    // a WAV sound, served from memory
    qint64 wholeAt = 0;
    int rate = 0;
    int channels = 0;
    bool ended = false;
    qint64 framesRead = 0;
    qint64 length = -1;

    ~State() {
        if (mh) {
            mpg123_close(mh);
            mpg123_delete(mh);
        }
    }
};

AudioStreamDecoder::AudioStreamDecoder() = default;
AudioStreamDecoder::~AudioStreamDecoder() = default;

int AudioStreamDecoder::sampleRate() const {
    return d ? d->rate : 0;
}

int AudioStreamDecoder::channels() const {
    return d ? d->channels : 0;
}

qint64 AudioStreamDecoder::lengthFrames() const {
    if (!d) return -1;
    return d->mh ? d->length : d->whole.frameCount();
}

bool AudioStreamDecoder::open(const QByteArray& fileBytes, QString* error) {
    d.reset();
    auto state = std::make_unique<State>();
    if (fileBytes.isEmpty()) {
        setError(error, QStringLiteral("声音数据为空。"));
        return false;
    }
    if (isWav(fileBytes)) {
        auto pcm = decodeWav(fileBytes, error);
        if (!pcm) return false;
        state->whole = std::move(*pcm);
        state->rate = state->whole.sampleRate;
        state->channels = state->whole.channels;
        d = std::move(state);
        return true;
    }
    if (!looksLikeMpeg(fileBytes)) {
        setError(error, QStringLiteral("不是可识别的声音文件（既非 MP3 也非 WAV）。"));
        return false;
    }
    initMpg123Once();
    int err = MPG123_OK;
    state->mh = mpg123_new(nullptr, &err);
    if (!state->mh) {
        setError(error, QStringLiteral("无法启动 MP3 解码器。"));
        return false;
    }
    mpg123_param(state->mh, MPG123_ADD_FLAGS, MPG123_QUIET | MPG123_GAPLESS, 0);
    mpg123_format_none(state->mh);
    const long* rates = nullptr;
    size_t rateCount = 0;
    mpg123_rates(&rates, &rateCount);
    for (size_t i = 0; i < rateCount; ++i)
        mpg123_format(state->mh, rates[i], MPG123_MONO | MPG123_STEREO, MPG123_ENC_FLOAT_32);
    state->bytes = fileBytes;
    if (mpg123_open_feed(state->mh) != MPG123_OK ||
        mpg123_feed(state->mh, reinterpret_cast<const unsigned char*>(state->bytes.constData()),
                    size_t(state->bytes.size())) != MPG123_OK) {
        setError(error, QStringLiteral("无法读取 MP3 数据。"));
        return false;
    }
    long rate = 0;
    int channels = 0, encoding = 0;
    if (mpg123_getformat(state->mh, &rate, &channels, &encoding) != MPG123_OK || channels <= 0) {
        setError(error, QStringLiteral("不是可识别的声音文件（既非 MP3 也非 WAV）。"));
        return false;
    }
    state->rate = int(rate);
    state->channels = channels;
    // The whole file is fed: its size lets mpg123 estimate a length that no info tag gives.
    mpg123_set_filesize(state->mh, off_t(state->bytes.size()));
    const off_t length = mpg123_length(state->mh);
    state->length = length > 0 ? qint64(length) : -1;
    d = std::move(state);
    return true;
}

bool AudioStreamDecoder::read(PcmAudio& block, qint64 maxFrames, QString* error) {
    block.samples.clear();
    if (!d) {
        setError(error, QStringLiteral("声音没有打开。"));
        return false;
    }
    block.sampleRate = d->rate;
    block.channels = d->channels;
    maxFrames = std::max<qint64>(maxFrames, 1);
    if (!d->mh) {
        const qint64 n = std::min(maxFrames, d->whole.frameCount() - d->wholeAt);
        const float* from = d->whole.samples.data() + d->wholeAt * d->channels;
        block.samples.assign(from, from + n * d->channels);
        d->wholeAt += n;
        return true;
    }
    const size_t wanted = size_t(maxFrames * d->channels);
    block.samples.resize(wanted);
    size_t filled = 0;
    while (filled < wanted && !d->ended) {
        size_t done = 0;
        auto* into = reinterpret_cast<unsigned char*>(block.samples.data() + filled);
        const int ret = mpg123_read(d->mh, into, (wanted - filled) * sizeof(float), &done);
        filled += done / sizeof(float);
        if (ret == MPG123_OK || ret == MPG123_NEW_FORMAT) continue;
        d->ended = true;
        // A damaged frame in the middle ends the sound there, as for whole decoding; only a
        // stream that yields nothing at all is an error.
        if (ret != MPG123_NEED_MORE && ret != MPG123_DONE && d->framesRead == 0 && filled == 0) {
            setError(error, QStringLiteral("MP3 数据已损坏：%1")
                                .arg(QString::fromUtf8(mpg123_strerror(d->mh))));
            return false;
        }
    }
    block.samples.resize(filled - filled % size_t(d->channels));
    d->framesRead += block.frameCount();
    return true;
}

// ---------------------------------------------------------------- Mp3FileWriter

struct Mp3FileWriter::State {
    QString path;
    int fd = -1;
    LameEncoder encoder;
    int rate = 44100;
    int channels = 2;
    int failure = 0;   // errno of the first failed write; the file is incomplete then
    QByteArray bytes;  // encoder output of one block, reused
};

namespace {

QString writeFailure(const QString& path, int errorNumber) {
    return QStringLiteral("写入 MP3 文件 %1 失败：%2。").arg(path, describeFileError(errorNumber));
}

}  // namespace

Mp3FileWriter::Mp3FileWriter() = default;

Mp3FileWriter::~Mp3FileWriter() {
    close();
}

bool Mp3FileWriter::isOpen() const {
    return d && d->fd >= 0;
}

bool Mp3FileWriter::open(const QString& path, int sampleRate, int bitrateKbps, int channels,
                         QString* error) {
    return openWith(path, O_TRUNC, sampleRate, bitrateKbps, channels, error);
}

bool Mp3FileWriter::create(const QString& path, int sampleRate, int bitrateKbps, int channels,
                           QString* error) {
    return openWith(path, O_EXCL, sampleRate, bitrateKbps, channels, error);
}

bool Mp3FileWriter::openWith(const QString& path, int flags, int sampleRate, int bitrateKbps,
                             int channels, QString* error) {
    close();
    auto state = std::make_unique<State>();
    state->path = path;
    state->rate = sampleRate;
    state->channels = std::clamp(channels, 1, 2);
    if (!state->encoder.init(sampleRate, state->channels, bitrateKbps)) {
        setError(error, QStringLiteral("无法按 %1 Hz、%2 kbit/s 建立 MP3 编码。")
                            .arg(sampleRate)
                            .arg(bitrateKbps));
        return false;
    }
    m_lastErrorNumber = 0;
    state->fd = openForWriting(path, flags);
    if (state->fd < 0) {
        m_lastErrorNumber = errno;
        setError(error,
                 QStringLiteral("无法建立文件 %1：%2。").arg(path, describeFileError(errno)));
        return false;
    }
    d = std::move(state);
    return true;
}

bool Mp3FileWriter::write(const PcmAudio& block, QString* error) {
    if (!isOpen()) {
        setError(error, QStringLiteral("MP3 文件没有打开。"));
        return false;
    }
    if (d->failure) {
        setError(error, writeFailure(d->path, d->failure));
        return false;
    }
    if (block.isEmpty()) return true;
    // Blocks already in the file's format (the export's) are encoded without a copy.
    const bool sameFormat = block.sampleRate == d->rate && block.channels == d->channels;
    const PcmAudio converted = sameFormat ? PcmAudio{} : withFormat(block, d->rate, d->channels);
    const PcmAudio& pcm = sameFormat ? block : converted;
    d->bytes.clear();
    if (!d->encoder.encode(pcm.samples.data(), pcm.frameCount(), d->bytes)) {
        setError(error, QStringLiteral("MP3 编码失败。"));
        return false;
    }
    d->failure = writeFully(d->fd, d->bytes);
    if (d->failure) {
        m_lastErrorNumber = d->failure;
        setError(error, writeFailure(d->path, d->failure));
        return false;
    }
    return true;
}

bool Mp3FileWriter::close(QString* error) {
    if (!isOpen()) {
        d.reset();
        return true;
    }
    // The tail and the info tag are written only into a file whose every block arrived.
    if (!d->failure) {
        QByteArray tail;
        if (d->encoder.flush(tail)) d->failure = writeFully(d->fd, tail);
    }
    const QByteArray tag = d->encoder.infoTag();
    if (!d->failure && !tag.isEmpty()) {
        struct stat st;
        if (::fstat(d->fd, &st) == 0 && st.st_size >= tag.size()) {
            if (::lseek(d->fd, 0, SEEK_SET) != 0)
                d->failure = errno;
            else
                d->failure = writeFully(d->fd, tag);
        }
    }
    // Delayed allocation reports a full disk only here.
    if (!d->failure) d->failure = syncFile(d->fd);
    if (::close(d->fd) != 0 && !d->failure) d->failure = errno;
    d->fd = -1;
    const int failure = d->failure;
    if (failure) {
        m_lastErrorNumber = failure;
        setError(error, writeFailure(d->path, failure));
    }
    d.reset();
    return failure == 0;
}

void Mp3FileWriter::abandon() {
    if (isOpen()) ::close(d->fd);
    d.reset();
}

}  // namespace velaro
