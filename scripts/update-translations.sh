#!/usr/bin/env bash
# Brings the translation sources (translations/velk_*.ts) up to date with the texts in the code:
# new texts are added unfinished, texts no longer in the code are marked obsolete. Run it after
# adding or changing a text a person sees, then translate the new entries.
set -euo pipefail
cd "$(dirname "$0")/.."
lupdate=$(command -v lupdate || echo /usr/lib/qt6/bin/lupdate)
for language in de fr es; do
    "$lupdate" -silent -locations none -no-ui-lines src -ts "translations/velk_${language}.ts" \
        -target-language "$language"
done
