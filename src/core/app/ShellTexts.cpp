/*
 * Builds the shell's long texts from the product names and LineBreak. The disclaimer paragraphs
 * are joined so that one empty line stands between them. The About warning is a list of lines,
 * with empty strings as blank lines.
 */
#include "ShellTexts.h"
#include "Product.h"

namespace ShellTexts {

QString DisclaimerTitle(const QString& versionText) {
    // For version "1.2" the title is the web address followed by " - v1.2".
    return Product::WebAddress() + QStringLiteral(" - v") + versionText;
}

QString DisclaimerText() {
    // The second paragraph carries one LineBreak inside it, so it shows as two lines.
    const QString br = LineBreak();
    const QStringList paragraphs{
        QStringLiteral("Use of this application and any associated data is completely at your own risk."),
        QStringLiteral(
            "By clicking 'OK' you are confirming that you have read and accept the EULA, read the manual "
            "associated with this software and ") +
            br +
            QStringLiteral(
                "understand the implications of using this software for any use. ZelmarSoftware Ltd are "
                "not specialists in their own right. You are responsible for any data used in the "
                "application."),
        QStringLiteral(
            "By clicking on 'OK' you are confirming that you accept all liability and responsibility "
            "resulting from any direct or indirect use of this application and any data imported, exported "
            "or edited whilst using this application or applications associated with ZelmarSoftware Ltd "
            "and for any previous, current or subsequent diving whether actual or implied."),
        QStringLiteral("Use of this software confirms you accept FULL Responsibility and Liability.")};
    // Two LineBreaks between paragraphs give "\n\r\n\r", one empty line, so four paragraphs make
    // three gaps.
    return paragraphs.join(br + br);
}

QString MainCaption(const QString& versionText) {
    // Caption, web address and version joined by " - ", in that order.
    return Product::Caption() + QStringLiteral(" - ") + Product::WebAddress() + QStringLiteral(" - ") +
           versionText;
}

QStringList AboutWarningLines() {
    // 28 entries; the four empty strings are the blank lines between the warning's five blocks.
    return {QStringLiteral("Recreational diving is DANGEROUS and ANY "),
            QStringLiteral("dive planning is based on theoretical "),
            QStringLiteral("physiological models. "),
            QString(),
            QStringLiteral("No person is the same and coupled with the fact "),
            QStringLiteral("that all diving is based on these theoretical "),
            QStringLiteral("principles, ALL DIVERS are susceptible to "),
            QStringLiteral("decompression illness/sickness or the bends. NO "),
            QStringLiteral("AMOUNT of dive planning or experience can "),
            QStringLiteral("exempt you from the possibilities of diving "),
            QStringLiteral("associated injuries. "),
            QString(),
            QStringLiteral("However, proper dive planning and following "),
            QStringLiteral("clear recommendations from your associated "),
            QStringLiteral("diving organisations can help limit any injuries. "),
            QString(),
            QStringLiteral("ZelmarSoftware Ltd and any individuals, "),
            QStringLiteral("businesses or organisations associated with this"),
            QStringLiteral("product make NO direct recommendations "),
            QStringLiteral("and any recommendations given by the "),
            QStringLiteral("system are ONLY based on current "),
            QStringLiteral("diving recommendations and thus DOES NOT "),
            QStringLiteral("assume that any individual, diver or company "),
            QStringLiteral("using this software would be free from ANY "),
            QStringLiteral("such risks, however small."),
            QString(),
            QStringLiteral("By using this application you assume ALL risks"),
            QStringLiteral("and liabilities.")};
}

QString SplashCaption() {
    // Twelve spaces go before the web address.
    return QString(12, QLatin1Char(' ')) + Product::WebAddress();
}

} // namespace ShellTexts
