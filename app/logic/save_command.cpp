/*
 * Builds the save dialog's filter from one "|"-separated list and picks the name and filter Save
 * As starts with, based on the current file's extension. It also appends the default extension to
 * a name typed without one, and saves the pipeline's picture. SuggestSaveName splits
 * SaveDialogFilter's own output, so both always follow the same list. SavePicture clears the undo
 * copy and the modified flag only after SaveImageFile returns without throwing.
 */
#include "app/logic/save_command.h"

#include <QFileInfo>
#include <QStringList>
#include <exception>

#include "app/logic/open_pipeline.h"
#include "writers/save_route.h"

namespace {

// Description and pattern pairs separated by "|", as the program has always listed them.
const char* const kSaveFilter =
    "BMP - Windows Bitmap|*.bmp|JPG - JPEG/JFIF|*.jpg|PNG - Portable Network Graphics|*.png|"
    "GIF - CompuServe GIF|*.gif|PNM - Portable Image|*.pnm|PGM - Portable Grayscale|*.pgm|"
    "PBM - Portable Bitmmap|*.pbm|HRZ - Slowscan|*.hrz|565 - OLPC 565|*.565|"
    "AAI - Dune Image|*.aai|AVS - Stardent AVS X|*.avs|B_W - ImageLab|*.b_w|"
    "BB4 - Mode 4|*.bb4|BRU - DEGAS Elite brush|*.bru|CDU - CDU-Paint|*.cdu|"
    "CSV - Comma Separated Grayscale|*.csv|CUT - Cut Creator|*.cut|"
    "CWG - Create with Garfield|*.cwg|DA4 - PaintShop|*.da4|DD - Doodle|*.dd|"
    "DIS - DKB Ray-Tracer|*.dis|DOL - Dolphin Ed|*.dol|DOO - Doodle|*.doo|"
    "DRG - Atari CAD|*.drg|DRZ - Drazpaint|*.drz|GBR - Gimp Brush|*.gbr|"
    "GHG - Gephard Hires|*.ghg|GIG - Gigapaint Multicolor|*.gig|GP - Atari GP|*.gp|"
    "HED - Hi-Eddi|*.hed|HGB - FutureOS Wallpaper|*.hgb|HTM - HTML Table|*.htm|"
    "IIM - InShape IIM|*.iim|IPH - Interpaint|*.iph|IPI - IPI|*.ipi|"
    "IPT - Interpaint Multicolor|*.ipt|ISH - Image System|*.ish|KFX - Atari KFX|*.kfx|"
    "KOA - Koala Painter|*.koa|MAX - XL-Paint MAX|*.max|MBG - Mad Designer|*.mbg|"
    "MTV - MTB Ray-Tracer|*.mtv|NGG - Nokia Group Graphics|*.ngg|"
    "NLM - Nokia Logo Manager|*.nlm|NOL - Nokia Operator Logo|*.nol|"
    "OCP - Advanced Art Studio|*.ocp|OTB - On-the-air Bitmap|*.otb|P41 - P41|*.p41|"
    "P64 - Picasso 64|*.p64|PAT - Gimp Pattern|*.pat|PCX - ZSoft Publisher Paintbrush|*.pcx|"
    "PG - Pagefox|*.pg|PI - Blazing Paddles|*.pi|PI3 - Degas/Degas Elite|*.pi3|"
    "PMG - Paint Magic|*.pmg|PSA - Print Shop|*.psa|PSB - Print Shop|*.psb|"
    "PSC - PaintShop (compressed)|*.psc|PSD - Adobe Photoshop|*.psd|RAD - Bio-Rad|*.rad|"
    "RPM - Run Paint|*.rpm|RWL - IMG Scan|*.rwl|SAR - Saracen Paint|*.sar|"
    "SKP - Sketch-PadDles|*.skp|TXT - ASCII Art|*.txt|VST - Vista|*.vst|"
    "WRL - VRML v2.0 Texture|*.wrl|XBM - X-Bitmap|*.xbm|XGA - Atari Falcon XGA|*.xga|"
    "233 - Fast 8|*.233|SIF - Scanned Image Format|*.SIF|2B  - Hi Bitmap|*.2B|"
    "3CH - 3 CHANNELS|*.3CH|640 - 640 Image|*.640|B32 - Blue/Green/Red/Alpha|*.B32|"
    "FPI - Fast.Paq|*.FPI|HX3 - HEXMAP|*.HX3|I64 - Image 64|*.I64|I99 - imag99|*.I99|"
    "M_G - M&G|*.M_G";

}  // namespace

QString SaveDialogFilter() {
    // The parts alternate between description and pattern, so "BMP - Windows Bitmap|*.bmp" becomes
    // "BMP - Windows Bitmap (*.bmp)". A trailing part without a partner is dropped.
    const QStringList parts = QString::fromLatin1(kSaveFilter).split('|');
    QStringList entries;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2)
        entries << parts[i] + " (" + parts[i + 1] + ")";
    // ";;" is the separator Qt's file dialog expects between filter entries.
    return entries.join(";;");
}

SaveSuggestion SuggestSaveName(const QString& currentFile) {
    const QStringList entries = SaveDialogFilter().split(";;");
    // The first entry, BMP, is the fallback filter.
    SaveSuggestion suggestion{QString(), entries.front()};
    if (currentFile.isEmpty()) return suggestion;
    const QFileInfo file(currentFile);
    // Entries are matched by their "(*.ext)" ending, ignoring case, so "photo.PCX" picks the
    // "(*.pcx)" entry and "scan.sif" picks "(*.SIF)".
    const QString pattern = "(*." + file.suffix() + ")";
    for (const QString& entry : entries) {
        // A file without a suffix never matches an entry and falls through to the BMP name.
        if (file.suffix().isEmpty() || !entry.endsWith(pattern, Qt::CaseInsensitive)) continue;
        suggestion.fileName = currentFile;
        suggestion.filter = entry;
        return suggestion;
    }
    // The folder and the complete base name are kept, so "/a/b.tar.xyz" becomes "/a/b.tar.bmp".
    suggestion.fileName = file.path() + "/" + file.completeBaseName() + "." + kSaveDefaultExtension;
    return suggestion;
}

QString WithDefaultExtension(const QString& fileName) {
    // "report" becomes "report.bmp", while "report." is left as typed.
    if (!QFileInfo(fileName).suffix().isEmpty() || fileName.endsWith('.')) return fileName;
    return fileName + "." + kSaveDefaultExtension;
}

QString SavePicture(OpenPipeline& pipeline, const QString& fileName) {
    // Any std::exception from the writer becomes the returned message, and in that case neither
    // the undo copy nor the modified flag is touched.
    try {
        SaveImageFile(fileName.toStdString(), pipeline.Bitmap());
    } catch (const std::exception& error) {
        return QString::fromStdString(error.what());
    }
    pipeline.ClearUndo();
    pipeline.SetModified(false);
    return QString();
}
